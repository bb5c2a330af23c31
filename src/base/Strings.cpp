/*
 * Each function works on its arguments alone and keeps no state. JoinPath builds on AddBackslash,
 * and SplitFields on FieldCount and Field: the count decides how many fields a list has, as Field
 * itself answers any number beyond them with an empty text.
 */
#include "base/Strings.h"

namespace base {

std::string AddBackslash(std::string_view text) {
  std::string result(text);
  if (!result.empty() && result.back() != '\\') result += '\\';
  return result;
}

std::string RemoveBackslash(std::string_view text) {
  if (!text.empty() && text.back() == '\\') text.remove_suffix(1);
  return std::string(text);
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string result = AddBackslash(directory);
  result += name;
  return result;
}

int FieldCount(std::string_view text, char separator) {
  int count = 0;
  for (char c : text) {
    if (c == separator) ++count;
  }
  // With a semicolon as separator, a;b; counts 2; with a comma, a,b, counts 3, the last field
  // being empty.
  if (!text.empty() && text.back() != ';') ++count;
  return count;
}

std::string Field(std::string_view text, int n, char separator) {
  std::string_view rest = text;
  for (int i = 1; i < n; ++i) {
    const size_t position = rest.find(separator);
    if (position == std::string_view::npos) return std::string();
    rest.remove_prefix(position + 1);
  }
  // Without a further separator find gives npos, and substr then takes all that is left.
  return std::string(rest.substr(0, rest.find(separator)));
}

std::vector<std::string> SplitFields(std::string_view text, char separator) {
  std::vector<std::string> fields;
  const int count = FieldCount(text, separator);
  for (int i = 1; i <= count; ++i) fields.push_back(Field(text, i, separator));
  return fields;
}

void AfterColon(std::string_view text, std::string& result) {
  const size_t colon = text.find(':');
  // The copy is made before the assignment, so text may be a view of result itself.
  if (colon != std::string_view::npos) result = std::string(text.substr(colon + 1));
}

std::string SafeFileName(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '/':
        result += '-';
        break;
      case '"':
      case '*':
      case ':':
      case ';':
      case '<':
      case '>':
      case '?':
      case '\\':
      case '|':
        break;
      default:
        result += c;
    }
  }
  return result;
}

// Bytes are compared as unsigned, or non-ASCII ones would count as blanks where char is signed.
// The result is a view into text and lasts no longer than its characters.
std::string_view Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(begin, end - begin);
}

}  // namespace base
