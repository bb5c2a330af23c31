#include "base/ProjectLexer.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/Unicode.h"

namespace base {

namespace {
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentChar(char c) {
  return IsIdentStart(c) || IsDigit(c);
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool IsPunctuation(char c) {
  return c == ':' || c == '=' || c == '.' || c == ',' || c == '+' || c == '[' || c == ']' || c == '(' ||
         c == ')';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Adds one digit to value; false once the value no longer fits 64 bits.
bool AddDigit(uint64_t& value, unsigned base, unsigned digit) {
  if (value > (std::numeric_limits<uint64_t>::max() - digit) / base) return false;
  value = value * base + digit;
  return true;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr unsigned kLargestCodeUnit = 0xFFFF;
}  // namespace

TProjectLexer::TProjectLexer(std::string_view text) : text_(text) {
  if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) pos_ = kByteOrderMark.size();
}

char TProjectLexer::Peek(size_t ahead) const {
  return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
}

void TProjectLexer::Advance() {
  const char c = text_[pos_++];
  if (c == '\n' || (c == '\r' && Peek() != '\n')) {
    ++where_.line;
    where_.column = 1;
  } else if (c == '\r') {
    // The "\n" that follows ends the line.
  } else if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) {
    // UTF-8 continuation bytes belong to the character before them.
    ++where_.column;
  }
}

void TProjectLexer::SkipBlanks() {
  while (!AtEnd() && IsBlank(Peek())) Advance();
}

TToken TProjectLexer::Next() {
  SkipBlanks();
  if (AtEnd()) {
    TToken token;
    token.position = where_;
    return token;
  }
  const char c = Peek();
  if (IsIdentStart(c)) return ReadSymbol();
  if (IsDigit(c) || c == '-' || c == '$') return ReadNumber();
  if (c == '\'' || c == '#') return ReadString();
  if (c == '{') return ReadBinary();
  if (IsPunctuation(c)) {
    TToken token;
    token.kind = TTokenKind::Punctuation;
    token.position = where_;
    token.text = std::string(1, c);
    Advance();
    return token;
  }
  throw ReadErrorAt(where_, "Invalid character %s", {DescribeCurrentCharacter()});
}

TToken TProjectLexer::ReadSymbol() {
  TToken token;
  token.kind = TTokenKind::Symbol;
  token.position = where_;
  const size_t start = pos_;
  while (IsIdentChar(Peek())) Advance();
  token.text = std::string(text_.substr(start, pos_ - start));
  return token;
}

TToken TProjectLexer::ReadNumber() {
  TToken token;
  token.kind = TTokenKind::Integer;
  token.position = where_;
  const size_t start = pos_;
  const bool negative = Peek() == '-';
  if (negative) Advance();
  uint64_t magnitude = 0;
  bool valid = true;
  size_t digits = 0;
  if (Peek() == '$') {
    Advance();
    for (; HexValue(Peek()) >= 0; ++digits, Advance()) {
      valid = AddDigit(magnitude, 16, static_cast<unsigned>(HexValue(Peek()))) && valid;
    }
  } else {
    for (; IsDigit(Peek()); ++digits, Advance()) {
      valid = AddDigit(magnitude, 10, static_cast<unsigned>(Peek() - '0')) && valid;
    }
    if (digits > 0 && Peek() == '.') {
      token.kind = TTokenKind::Float;
      Advance();
      if (!IsDigit(Peek())) valid = false;
      while (IsDigit(Peek())) Advance();
    }
    const bool signedExponent = (Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2));
    if (digits > 0 && (Peek() == 'e' || Peek() == 'E') && (IsDigit(Peek(1)) || signedExponent)) {
      token.kind = TTokenKind::Float;
      Advance();
      if (signedExponent) Advance();
      while (IsDigit(Peek())) Advance();
    }
  }
  if (digits == 0) valid = false;
  // A letter, digit or point straight after the number makes it malformed ("12px", "1.5.3").
  while (IsIdentChar(Peek()) || Peek() == '.') {
    valid = false;
    Advance();
  }
  token.text = std::string(text_.substr(start, pos_ - start));

  if (valid && token.kind == TTokenKind::Float) {
    // strtod, not std::from_chars: the C++ library's floating-point from_chars weighs about 40 KB
    // in every program we ship, and the text here is already a checked decimal number. No program
    // of ours changes the C locale, whose decimal point strtod reads.
    char* stop = nullptr;
    errno = 0;
    token.real = std::strtod(token.text.c_str(), &stop);
    // Out of range is a number too large, or so small that nothing of it is left; a subnormal
    // value, for which strtod may say ERANGE too, reads back exactly.
    const bool outOfRange = errno == ERANGE && (std::isinf(token.real) || token.real == 0.0);
    valid = !outOfRange && stop == token.text.c_str() + token.text.size();
  } else if (valid) {
    const auto limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + (negative ? 1U : 0U);
    valid = magnitude <= limit;
    // Two's complement negation in unsigned arithmetic keeps -2^63 representable.
    token.integer = static_cast<int64_t>(negative ? ~magnitude + 1U : magnitude);
  }
  if (!valid) throw ReadErrorAt(token.position, "Invalid number '%s'", {token.text});
  return token;
}

TToken TProjectLexer::ReadString() {
  TToken token;
  token.kind = TTokenKind::String;
  token.position = where_;
  for (;;) {
    if (Peek() == '\'') {
      const TTextPosition quote = where_;
      Advance();
      std::string piece;
      for (;;) {
        if (AtEnd() || Peek() == '\n' || Peek() == '\r') throw ReadErrorAt(quote, "Unterminated string");
        if (Peek() == '\'') {
          Advance();
          if (Peek() != '\'') break;
        }
        piece += Peek();
        Advance();
      }
      token.string += Utf8ToUtf16(piece);
    } else if (Peek() == '#') {
      token.string += ReadCharacterCode();
    } else {
      return token;
    }
  }
}

char16_t TProjectLexer::ReadCharacterCode() {
  const TTextPosition hash = where_;
  const size_t start = pos_;
  Advance();
  unsigned code = 0;
  size_t digits = 0;
  // The value only needs to be known up to the first code past the largest code unit.
  const auto add = [&code](unsigned base, unsigned digit) {
    if (code <= kLargestCodeUnit) code = code * base + digit;
  };
  if (Peek() == '$') {
    Advance();
    for (; HexValue(Peek()) >= 0; ++digits, Advance()) add(16, static_cast<unsigned>(HexValue(Peek())));
  } else {
    for (; IsDigit(Peek()); ++digits, Advance()) add(10, static_cast<unsigned>(Peek() - '0'));
  }
  if (digits == 0 || code > kLargestCodeUnit) {
    throw ReadErrorAt(hash, "Invalid character code '%s'", {text_.substr(start, pos_ - start)});
  }
  return static_cast<char16_t>(code);
}

TToken TProjectLexer::ReadBinary() {
  TToken token;
  token.kind = TTokenKind::Binary;
  token.position = where_;
  Advance();
  int high = -1;
  for (;;) {
    SkipBlanks();
    if (AtEnd()) throw ReadErrorAt(token.position, "Unterminated binary data");
    if (Peek() == '}') break;
    const int nibble = HexValue(Peek());
    if (nibble < 0) {
      throw ReadErrorAt(where_, "Invalid character %s in binary data", {DescribeCurrentCharacter()});
    }
    if (high < 0) {
      high = nibble;
    } else {
      token.bytes.push_back(static_cast<uint8_t>((high << 4) | nibble));
      high = -1;
    }
    Advance();
  }
  if (high >= 0) throw ReadErrorAt(where_, "Odd number of hexadecimal digits in binary data");
  Advance();
  return token;
}

std::string TProjectLexer::DescribeCurrentCharacter() const {
  const auto byte = static_cast<unsigned char>(Peek());
  if (byte > 0x20 && byte < 0x7F) return "'" + std::string(1, Peek()) + "'";
  if (byte >= 0x80) {
    const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    const std::string_view character = text_.substr(pos_, length);
    // Shown as itself only when it is well-formed UTF-8; a stray byte is shown by its value.
    if (Utf16ToUtf8(Utf8ToUtf16(character)) == character) return "'" + std::string(character) + "'";
  }
  return "#" + std::to_string(byte);
}

}  // namespace base
