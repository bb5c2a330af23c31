#pragma once

#include <initializer_list>
#include <string_view>

#include "base/Exceptions.h"
#include "base/FormatArg.h"

namespace base {

// A place in project text: 1-based line, and 1-based column counted in characters (a Cyrillic
// letter is one column, though UTF-8 stores it in two bytes).
struct TTextPosition {
  int line = 1;
  int column = 1;
  bool operator==(const TTextPosition&) const = default;
};

// The error for a fault found at where: "Line 12, column 5: <message>". Every error of the project
// text reader has this form, so a person can find the place in the text.
EReadError ReadErrorAt(TTextPosition where, std::string_view message);
// The same with the message Format(format, args).
EReadError ReadErrorAt(TTextPosition where, std::string_view format, std::initializer_list<TFormatArg> args);

}  // namespace base
