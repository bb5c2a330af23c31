#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// One entry of a string table as read from its lines: a one-line entry ("GLID;Text") or a memo
// (".GLID;" up to "#"), with the zero-based index of the line that defined it (for a memo, its
// header line).
struct TStringTableEntry {
  bool isMemo = false;
  int32_t glid = 0;
  int32_t lineIndex = 0;
  std::string text;                // one-line entries: the text, not yet cut to its length limit
  std::vector<std::string> lines;  // memos: the body lines, trimmed
};

// Reads a string table, top to bottom, every line trimmed of blanks and control characters first:
//
//   * a comment (also inside a memo)
//   4;< Previous          a one-line entry: the text is the second ";" field and may not be blank
//   .60;                  opens a memo with GLID 60
//     body lines          up to a line of "#" alone; empty and comment lines are dropped
//   #
//
// A GLID is a 32-bit integer: an optional sign and decimal digits, or "$" and hexadecimal digits.
// A malformed line raises base::Exception naming its zero-based index and its trimmed text; a memo
// still open after the last line is dropped silently.
std::vector<TStringTableEntry> ParseStringTable(const std::vector<std::string>& lines);

// The GLID text as an integer, or nothing when it is not one.
std::optional<int32_t> ParseGlid(std::string_view text);

}  // namespace ui
