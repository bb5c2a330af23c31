// libFuzzer target: an engine configuration of any bytes is parsed or rejected with an error
// number and a line inside the input; anything else (a crash, a leak, an exception) is a finding.
// A configuration that is read must read back equal from its own text, and merging it with
// itself must change nothing. The seeds include files of many short sections and keys near the
// size limit, which must stay cheap: duplicates are found by lookup, not by comparing each line
// with every one before it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dbengine/idapinst/EngineConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool SameConfig(const engineconfig::TEngineConfig& a, const engineconfig::TEngineConfig& b) {
  if (a.sections.size() != b.sections.size()) return false;
  for (size_t i = 0; i < a.sections.size(); ++i) {
    const auto& x = a.sections[i];
    const auto& y = b.sections[i];
    if (x.kind != y.kind || x.name != y.name || x.entries.size() != y.entries.size()) return false;
    for (size_t k = 0; k < x.entries.size(); ++k) {
      if (x.entries[k].key != y.entries[k].key || x.entries[k].value != y.entries[k].value) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engineconfig;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TParseResult parsed = ParseConfig(text);
  if (parsed.error != ceNone) {
    if (parsed.line < 0 || (parsed.error != ceTooLarge && parsed.line == 0)) std::abort();
    return 0;
  }
  // The text of a configuration read may pass the size limit (formatting adds blanks and blank
  // lines); the writer refuses such a text, so only one within the limit must read back.
  const std::string formatted = FormatConfig(parsed.config);
  if (formatted.size() <= kMaxFileSize) {
    const TParseResult again = ParseConfig(formatted);
    if (again.error != ceNone || !SameConfig(again.config, parsed.config)) std::abort();
  }
  if (!SameConfig(MergeConfigs(parsed.config, parsed.config), parsed.config)) std::abort();
  return 0;
}
