/*
 * Lists the members of a plain archive, or of each archive carried by a self-extracting setup, as
 * JSON or tab-separated text. The targets decide the outer shape of the output, and the same two
 * helpers then describe one opened component's directory in either form. Text is printed as it is
 * produced, while JSON is gathered into a string and printed at the end.
 */
#include <cstdio>
#include <string>

#include "Commands.h"
#include "Json.h"
#include "SetupFile.h"
#include "base/DateTime.h"
#include "base/Exceptions.h"

namespace setuparc {

namespace {

// Gives a placeholder for a date that cannot be converted, so the remaining members are still
// listed.
std::string DateText(base::TDateTime date) {
  try {
    return base::DateTimeToText(date);
  } catch (const base::EConvertError&) {
    return "(invalid date)";
  }
}

std::string JsonMember(const archive::TFileHeader& h) {
  // The value is inserted as it stands, so it must already be valid JSON; strings therefore go
  // through JsonString first, and the date through JsonNumber, which can yield null.
  const auto field = [](const char* key, const std::string& value) {
    return std::string("\"") + key + "\": " + value;
  };
  return "{" + field("number", std::to_string(h.Number)) + ", " + field("date", JsonNumber(h.FileDate)) +
         ", " + field("last_volume", std::to_string(h.LastVolume)) + ", " +
         field("data_end", std::to_string(h.DataEnd)) + ", " + field("name", JsonString(h.FileName)) + ", " +
         field("next_header", std::to_string(h.NextHeader)) + ", " +
         field("size", std::to_string(h.FileSize)) + ", " + field("data_start", std::to_string(h.DataStart)) +
         ", " + field("compressed_size", std::to_string(h.CompressedSize)) + ", " +
         field("first_volume", std::to_string(h.FirstVolume)) + ", " +
         field("unique_id", std::to_string(h.UniqueID)) + ", " + field("version", JsonString(h.FileVersion)) +
         "}";
}

// The members as JSON: the directory's kind and its members.
std::string JsonDirectory(archive::TVornCompress& component) {
  const int count = component.FileCount();
  const auto& headers = component.Headers();
  // The result has no enclosing braces: the caller adds them, which lets a setup's archive put its
  // name, start and end in the same object. The spanned state is written as 1 or 0, not true or
  // false.
  std::string text = "\"spanned\": " + std::string(headers.Spanned() ? "1" : "0") + ", \"members\": [";
  for (int i = 0; i < count; ++i) text += (i == 0 ? "" : ", ") + JsonMember(headers.FileHeaders(i));
  return text + "]";
}

// Tab-separated: number, name, size, compressed size, local date-time, version, unique id, and
// the volumes from first to last.
void PrintMembers(archive::TVornCompress& component) {
  const int count = component.FileCount();
  for (int i = 0; i < count; ++i) {
    const auto& h = component.Headers().FileHeaders(i);
    std::printf("%d\t%s\t%d\t%d\t%s\t%s\t%d\t%d-%d\n", h.Number, h.FileName.c_str(), h.FileSize,
                h.CompressedSize, DateText(h.FileDate).c_str(), h.FileVersion.c_str(), h.UniqueID,
                h.FirstVolume, h.LastVolume);
  }
}

}  // namespace

void ListCommand(const std::vector<std::string>& arguments) {
  const TArguments args(arguments, {"--json"}, {"--offset"});
  args.ExpectPositional(1, 1);
  const std::vector<TArchiveTarget> targets = ArchiveTargets(args);
  const bool json = args.Flag("--json");
  // The empty name marks a plain archive. A setup that carries only "setup.1" also gives a single
  // target, but a named one, so it still takes the "archives" form below.
  if (targets.size() == 1 && targets.front().name.empty()) {
    archive::TVornCompress component(nullptr);
    OpenTarget(component, targets.front());
    if (json) {
      const std::string text = "{" + JsonDirectory(component) + "}";
      std::printf("%s\n", text.c_str());
    } else {
      PrintMembers(component);
    }
    return;
  }
  // A self-extracting setup: each archive it carries, with where it lies in the file.
  std::string text = "{\"archives\": [";
  for (const TArchiveTarget& target : targets) {
    archive::TVornCompress component(nullptr);
    OpenTarget(component, target);
    if (json) {
      // The first target opens the array without a comma. JsonDirectory's fragment completes the
      // object begun here.
      text += (&target == &targets.front() ? "{" : ", {") + std::string("\"name\": ") +
              JsonString(target.name) + ", \"start\": " + std::to_string(target.offset) +
              ", \"end\": " + std::to_string(target.end) + ", " + JsonDirectory(component) + "}";
    } else {
      std::printf("# %s: bytes %d to %d\n", target.name.c_str(), target.offset, target.end);
      PrintMembers(component);
    }
  }
  // Printing waits until every archive has been read, so a failure on a later one leaves no
  // half-written JSON. In text mode the earlier listings have already been printed by then.
  if (json) std::printf("%s]}\n", text.c_str());
}

}  // namespace setuparc
