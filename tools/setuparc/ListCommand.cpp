#include <cstdio>
#include <string>

#include "ArchiveOptions.h"
#include "Commands.h"
#include "Json.h"
#include "base/DateTime.h"
#include "base/Exceptions.h"

namespace setuparc {

namespace {

std::string DateText(base::TDateTime date) {
  try {
    return base::DateTimeToText(date);
  } catch (const base::EConvertError&) {
    return "(invalid date)";
  }
}

std::string JsonMember(const archive::TFileHeader& h) {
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

}  // namespace

void ListCommand(const std::vector<std::string>& arguments) {
  const TArguments args(arguments, {"--json"}, {"--offset"});
  args.ExpectPositional(1, 1);
  archive::TVornCompress component(nullptr);
  OpenArchive(component, args);
  const int count = component.FileCount();
  const auto& headers = component.Headers();
  if (args.Flag("--json")) {
    std::string text = "{\"spanned\": " + std::string(headers.Spanned() ? "1" : "0") + ", \"members\": [";
    for (int i = 0; i < count; ++i) text += (i == 0 ? "" : ", ") + JsonMember(headers.FileHeaders(i));
    std::printf("%s]}\n", text.c_str());
    return;
  }
  // Tab-separated: number, name, size, compressed size, local date-time, version, unique id, and
  // the volumes from first to last.
  for (int i = 0; i < count; ++i) {
    const auto& h = headers.FileHeaders(i);
    std::printf("%d\t%s\t%d\t%d\t%s\t%s\t%d\t%d-%d\n", h.Number, h.FileName.c_str(), h.FileSize,
                h.CompressedSize, DateText(h.FileDate).c_str(), h.FileVersion.c_str(), h.UniqueID,
                h.FirstVolume, h.LastVolume);
  }
}

}  // namespace setuparc
