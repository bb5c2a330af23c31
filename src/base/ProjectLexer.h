#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ProjectTextPosition.h"

namespace base {

enum class TTokenKind {
  EndOfText,
  Symbol,       // an identifier: letters, digits and "_", not starting with a digit
  Integer,      // decimal, or hexadecimal after "$"; a leading "-" belongs to the number
  Float,        // digits with a fraction or an exponent
  String,       // quoted pieces and #nnn codes written without blanks between them
  Binary,       // hexadecimal digits between braces
  Punctuation,  // one of  : = . , + [ ] ( )
};

// One token of project text with the place where it starts.
struct TToken {
  TTokenKind kind = TTokenKind::EndOfText;
  TTextPosition position;
  // Symbol: the name; Punctuation: the character; numbers: the digits as written.
  std::string text;
  int64_t integer = 0;
  double real = 0.0;
  // String: UTF-16 code units, so that a surrogate pair written as two #nnn codes, even in two
  // strings joined with "+", becomes one character when the parser converts the whole to UTF-8.
  std::u16string string;
  std::vector<uint8_t> bytes;  // Binary
};

// Splits project text (UTF-8, with or without a byte order mark) into tokens. Raises EReadError
// naming the line and column for an unterminated string, a bad number, character code or binary
// digit, and a character that starts no token.
class TProjectLexer {
 public:
  explicit TProjectLexer(std::string_view text);

  TToken Next();

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek(size_t ahead = 0) const;
  void Advance();
  void SkipBlanks();
  TToken ReadSymbol();
  TToken ReadNumber();
  TToken ReadString();
  TToken ReadBinary();
  char16_t ReadCharacterCode();
  // A description of the character at the current place for a message: 'x', or #nnn for one
  // that does not print.
  std::string DescribeCurrentCharacter() const;

  std::string_view text_;
  size_t pos_ = 0;
  TTextPosition where_;
};

}  // namespace base
