/*
 * Prints the records of a remote file list, either as one JSON object or as tab-separated lines.
 * The whole file is read into memory and parsed before anything is printed, so a file that cannot
 * be opened or parsed produces an error and no partial listing.
 */
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "Json.h"
#include "archive/RemoteFileList.h"
#include "base/DateTime.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"

namespace setuparc {

namespace {

std::vector<uint8_t> FileBytes(const std::string& fileName) {
  try {
    base::TFileStream file(fileName, base::TFileOpenMode::fmOpenRead, base::TFileShareMode::fmShareDenyNone);
    std::vector<uint8_t> bytes(static_cast<size_t>(file.Size()));
    // Read may deliver fewer bytes than Size reported, so the buffer shrinks to what arrived and
    // the parser sees no zero padding.
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return bytes;
  } catch (const base::EFileStreamError&) {
    throw std::runtime_error("Cannot open the file list " + fileName);
  }
}

// Turns a date that cannot be converted into a placeholder, so that one bad record does not end
// the listing.
std::string DateText(base::TDateTime date) {
  try {
    return base::DateTimeToText(date);
  } catch (const base::EConvertError&) {
    return "(invalid date)";
  }
}

}  // namespace

void FileListCommand(const std::vector<std::string>& arguments) {
  const TArguments args(arguments, {"--json"}, {});
  args.ExpectPositional(1, 1);
  const std::string& fileName = args.Positional()[0];
  const std::optional<std::vector<archive::TRemoteFileRecord>> records =
      archive::ParseRemoteFileList(FileBytes(fileName));
  if (!records) {
    throw std::runtime_error(fileName +
                             " is not a whole file list: its count promises more records than it holds");
  }
  if (args.Flag("--json")) {
    std::string text = "{\"files\": [";
    for (const archive::TRemoteFileRecord& record : *records) {
      // Comparing addresses picks out the first record, which gets no leading comma. An empty list
      // skips the loop and prints {"files": []}. The date stays a raw number here, unlike in the
      // text output.
      text += (&record == &records->front() ? "{" : ", {") + std::string("\"name\": ") +
              JsonString(record.Name()) + ", \"size\": " + std::to_string(record.size) +
              ", \"date\": " + JsonNumber(record.date) + ", \"version\": " + JsonString(record.Version()) +
              "}";
    }
    std::printf("%s]}\n", text.c_str());
    return;
  }
  // Tab-separated: component name, size, local date-time, version.
  for (const archive::TRemoteFileRecord& record : *records) {
    std::printf("%s\t%d\t%s\t%s\n", record.Name().c_str(), record.size, DateText(record.date).c_str(),
                record.Version().c_str());
  }
}

}  // namespace setuparc
