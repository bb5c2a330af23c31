/*
 * Turns the lines of a string table into entries in a single pass; the only state carried from one
 * line to the next is the memo being collected. Each trimmed line is sorted by its first character
 * and by whether a memo is open, and its identifier goes through GlidOf to ParseGlid. ParseGlid
 * reports a bad number as an empty result, which GlidOf turns into an exception. A malformed line
 * ends the whole parse, so the caller gets no partial list.
 */
#include "ui/StringTableParser.h"

#include <limits>

#include "base/Exceptions.h"
#include "base/Strings.h"

namespace ui {

namespace {

// The arguments are the index and then the line, so a format must use %d before %s.
[[noreturn]] void FailLine(const char* format, size_t index, std::string_view line) {
  throw base::Exception(format, {static_cast<int64_t>(index), std::string(line)});
}

constexpr const char* kMemoHeaderFormat = "The %d'th string (%s) does not have the proper format of .GLID;";
constexpr const char* kEntryFormat = "The %d'th string (%s) does not have the proper format of GLID;Text";
constexpr const char* kEntryOrMemoFormat =
    "The %d'th string (%s) does not have the proper format of GLID;Text or .GLID;";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The GLID of a field that is known not to be empty; raises the "or .GLID;" message otherwise.
int32_t GlidOf(std::string_view field, size_t index, std::string_view line) {
  const std::optional<int32_t> glid = ParseGlid(field);
  if (!glid) FailLine(kEntryOrMemoFormat, index, line);
  return *glid;
}

}  // namespace

std::optional<int32_t> ParseGlid(std::string_view text) {
  if (!text.empty() && text.front() == '$') {
    // Hexadecimal GLIDs are 32-bit patterns: "$FFFFFFFF" is -1, as the framework's conversion has it.
    const std::string_view digits = text.substr(1);
    // Eight digits fill 32 bits, so the loop below cannot overflow. Leading zeros count too:
    // "$000000001" is refused.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    uint32_t value = 0;
    for (char c : digits) {
      const int digit = HexDigit(c);
      if (digit < 0) return std::nullopt;
      value = value * 16 + static_cast<uint32_t>(digit);
    }
    return static_cast<int32_t>(value);
  }
  bool negative = false;
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return std::nullopt;
  // The limit applies to the magnitude: 2147483648 after a minus sign, otherwise 2147483647. So
  // "-2147483648" is accepted and "2147483648" is not.
  const int64_t limit =
      negative ? -int64_t{std::numeric_limits<int32_t>::min()} : std::numeric_limits<int32_t>::max();
  int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Testing after every digit keeps the 64-bit value from overflowing, however long the text is.
    if (value > limit) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

std::vector<TStringTableEntry> ParseStringTable(const std::vector<std::string>& lines) {
  std::vector<TStringTableEntry> entries;
  bool inMemo = false;
  TStringTableEntry memo;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = base::Trim(lines[i]);
    if (line.empty()) continue;
    // This test comes before the memo test, so a lone "#" closes a memo and cannot be one of its
    // body lines.
    if (line == "#") {
      if (!inMemo) FailLine("Found the end of memo marker # at line %d. Was not in a memo however", i, line);
      entries.push_back(std::move(memo));
      memo = TStringTableEntry();
      inMemo = false;
      continue;
    }
    // Comments are dropped before the memo test, so a memo cannot hold a body line that starts
    // with "*".
    if (line.front() == '*') continue;
    if (inMemo) {
      memo.lines.emplace_back(line);
      continue;
    }
    const std::string glidField = base::Field(line, 1, ';');
    if (line.front() == '.') {
      if (line.size() < 2) FailLine(kMemoHeaderFormat, i, line);
      // For ".60;" the field is ".60" and this leaves "60". The view points into glidField, which
      // must stay alive while it is used.
      const std::string_view memoGlid = std::string_view(glidField).substr(1);
      if (memoGlid.empty()) FailLine(kEntryFormat, i, line);
      memo = TStringTableEntry{true, GlidOf(memoGlid, i, line), static_cast<int32_t>(i), {}, {}};
      inMemo = true;
      continue;
    }
    if (glidField.empty()) FailLine(kEntryFormat, i, line);
    const int32_t glid = GlidOf(glidField, i, line);
    std::string text = base::Field(line, 2, ';');
    // Trimming serves only the blank test; the text is stored as Field returned it.
    if (base::Trim(text).empty()) FailLine(kEntryFormat, i, line);
    entries.push_back(TStringTableEntry{false, glid, static_cast<int32_t>(i), std::move(text), {}});
  }
  return entries;
}

}  // namespace ui
