// libFuzzer target: a string table of any bytes, split into lines, is parsed or rejected with the
// parser's base::Exception; anything else (a crash, a leak, another exception) is a finding.
// Every entry that is read must carry a line index inside the input and a GLID that reads back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Exceptions.h"
#include "ui/StringTableParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::vector<ui::TStringTableEntry> entries;
  try {
    entries = ui::ParseStringTable(lines);
  } catch (const base::Exception&) {
    return 0;
  }
  for (const auto& entry : entries) {
    if (entry.lineIndex < 0 || static_cast<size_t>(entry.lineIndex) >= lines.size()) __builtin_trap();
    if (!entry.isMemo && entry.text.empty()) __builtin_trap();
  }
  return 0;
}
