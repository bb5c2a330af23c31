#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "base/FormatArg.h"

namespace base {

// Formats like the framework the setup project was designed for, with the forms the system uses:
//   %s  a text              %d  an integer
//   %n  a number with the locale's thousands separator and two decimals; %0.0n without decimals
//   %%  a percent sign
// Width, precision and "-" flags are accepted for %s, %d and %n. An argument of the wrong kind, or
// a missing one, raises EConvertError naming the format.
std::string Format(std::string_view format, std::initializer_list<TFormatArg> args);

// The thousands and decimal separators %n uses. They follow the user's locale on Windows; the
// portable default is "," and ".". Tests and the program may set them.
struct TNumberSeparators {
  std::string thousands = ",";
  std::string decimal = ".";
};
const TNumberSeparators& NumberSeparators();
void SetNumberSeparators(TNumberSeparators separators);

}  // namespace base
