/*
 * Puts the place in front of a message; the message is passed as an argument, not used as the
 * format.
 */
#include "base/ProjectTextPosition.h"

#include "base/Format.h"

namespace base {

EReadError ReadErrorAt(TTextPosition where, std::string_view message) {
  return EReadError("Line %d, column %d: %s", {where.line, where.column, message});
}

EReadError ReadErrorAt(TTextPosition where, std::string_view format, std::initializer_list<TFormatArg> args) {
  return ReadErrorAt(where, Format(format, args));
}

}  // namespace base
