// libFuzzer target: the values of an installation record as the installer reads them back. The
// registry hands back whatever another program or a damaged hive left there, so any type and any
// bytes must decode to a value or to nothing; a string read back parses as an entry of the
// unfinished business or is rejected. Anything else (a crash, a leak, an exception) is a finding.
//
// Input: one byte for the value's type (its registry number), then the value's data.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/UnfinishedEntry.h"
#include "platform/RegistryValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool SameBytes(const std::vector<uint8_t>& written, std::span<const uint8_t> read) {
  return written.size() == read.size() && std::equal(written.begin(), written.end(), read.begin());
}

void CheckEntry(const std::string& line) {
  const auto entry = engine::ParseUnfinishedEntry(line);
  if (!entry) return;
  // The name is what stands before the first ';', which every entry has.
  if (line.compare(0, entry->name.size(), entry->name) != 0 || line.size() <= entry->name.size() ||
      line[entry->name.size()] != ';') {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint32_t type = data[0];
  const std::span<const uint8_t> value(data + 1, size - 1);

  if (const auto text = platform::DecodeRegistryString(type, value)) {
    if (text->find('\0') != std::string::npos) std::abort();
    // As the installer joins a value's name and its data into one line.
    CheckEntry(*text);
    CheckEntry("name;" + *text);
  }
  if (const auto number = platform::DecodeRegistryInteger(type, value)) {
    if (!SameBytes(platform::EncodeRegistryInteger(*number), value)) std::abort();
  }
  if (const auto date = platform::DecodeRegistryDateTime(type, value)) {
    if (!SameBytes(platform::EncodeRegistryDateTime(*date), value)) std::abort();
  }
  return 0;
}
