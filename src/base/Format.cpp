/*
 * Walks the format text once from left to right, copying plain characters and turning each %
 * specifier into text made from the next argument. A specifier is read in the fixed order "-",
 * width, ".", precision, type letter; the value is rendered first and padded to the width last. A
 * specifier that does not fit goes to Invalid, which throws, so the caller gets no partial result.
 * The separators are one process-wide object read during each %n, so changing them affects later
 * calls.
 */
#include "base/Format.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "base/Exceptions.h"
#include "base/Rounding.h"

namespace base {

namespace {

TNumberSeparators& Separators() {
  static TNumberSeparators separators;
  return separators;
}

// Never returns, so the code after each null check below may dereference the pointer it tested.
[[noreturn]] void Invalid(std::string_view format) {
  throw EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

// Groups the digits of a non-negative whole number in threes.
std::string GroupThousands(const std::string& digits) {
  std::string result;
  // The leading group has one to three digits: "1234567" has 7, so first is 1 and separators go in
  // before indexes 1 and 4, giving "1,234,567".
  const size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (i - first) % 3 == 0 && i >= first) result += Separators().thousands;
    result += digits[i];
  }
  return result;
}

std::string FormatNumber(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Rounding comes before the digits are split, so a carry reaches the whole part: 9.999 with two
  // decimals becomes 1000 and then "10.00".
  const double scaled = RoundHalfEven(std::fabs(value) * scale);
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", scaled);
  std::string digits = buffer;
  // Leaves at least one digit before the decimal separator: 0.05 with two decimals scales to "5",
  // is filled to "005" and comes out as "0.05".
  if (digits.size() <= static_cast<size_t>(decimals)) {
    digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
  }
  const size_t whole = digits.size() - static_cast<size_t>(decimals);
  // A negative value that rounds to zero loses its sign, so -0.001 gives "0.00".
  std::string result = (value < 0 && scaled != 0) ? "-" : "";
  result += GroupThousands(digits.substr(0, whole));
  if (decimals > 0) result += Separators().decimal + digits.substr(whole);
  return result;
}

std::string Pad(std::string text, std::optional<int> width, bool leftJustify) {
  // Width is a minimum counted in bytes; longer text is never cut.
  if (width && text.size() < static_cast<size_t>(*width)) {
    const std::string padding(static_cast<size_t>(*width) - text.size(), ' ');
    text = leftJustify ? text + padding : padding + text;
  }
  return text;
}

}  // namespace

const TNumberSeparators& NumberSeparators() { return Separators(); }
void SetNumberSeparators(TNumberSeparators separators) { Separators() = std::move(separators); }

std::string Format(std::string_view format, std::initializer_list<TFormatArg> args) {
  std::string result;
  auto next = args.begin();
  size_t i = 0;
  auto readNumber = [&]() -> std::optional<int> {
    if (i >= format.size() || format[i] < '0' || format[i] > '9') return std::nullopt;
    int number = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
      number = number * 10 + (format[i] - '0');
      // Checked after each digit, so the int cannot overflow; 1000 is still accepted.
      if (number > 1000) Invalid(format);
      ++i;
    }
    return number;
  };
  while (i < format.size()) {
    const char c = format[i++];
    if (c != '%') {
      result += c;
      continue;
    }
    if (i >= format.size()) Invalid(format);
    if (format[i] == '%') {
      result += '%';
      ++i;
      continue;
    }
    const bool leftJustify = format[i] == '-';
    if (leftJustify) ++i;
    const std::optional<int> width = readNumber();
    std::optional<int> precision;
    if (i < format.size() && format[i] == '.') {
      ++i;
      // A point without digits means precision 0, which differs from no precision at all.
      precision = readNumber().value_or(0);
    }
    if (i >= format.size()) Invalid(format);
    const char type = format[i++];
    if (next == args.end()) Invalid(format);
    const auto& value = (next++)->Value();
    std::string text;
    switch (type) {
      case 'd':
      case 'D': {
        const auto* number = std::get_if<int64_t>(&value);
        if (number == nullptr) Invalid(format);
        text = std::to_string(*number < 0 ? -*number : *number);
        if (precision && text.size() < static_cast<size_t>(*precision)) {
          text.insert(0, static_cast<size_t>(*precision) - text.size(), '0');
        }
        // The sign goes on after the zeros because precision counts digits only: -5 with "%.3d"
        // gives "-005".
        if (*number < 0) text.insert(0, "-");
        break;
      }
      case 's':
      case 'S': {
        const auto* string = std::get_if<std::string>(&value);
        if (string == nullptr) Invalid(format);
        // For text the precision is a maximum, in bytes: "%.3s" turns "abcdef" into "abc".
        text = precision ? string->substr(0, static_cast<size_t>(*precision)) : *string;
        break;
      }
      case 'n':
      case 'N': {
        double number = 0;
        if (const auto* d = std::get_if<double>(&value)) {
          number = *d;
        } else if (const auto* n = std::get_if<int64_t>(&value)) {
          number = static_cast<double>(*n);
        } else {
          Invalid(format);
        }
        text = FormatNumber(number, precision.value_or(2));
        break;
      }
      default:
        Invalid(format);
    }
    result += Pad(std::move(text), width, leftJustify);
  }
  return result;
}

}  // namespace base
