#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace base {

// The string routines every part of the setup shares: directory names with and without their
// trailing backslash, and lists of fields separated by one character. Texts are handled byte by
// byte; every character they look for is ASCII, so UTF-8 text passes through unharmed.

// Text with "\" appended, unless it is empty or already ends with "\".
std::string AddBackslash(std::string_view text);
// Text without its last character when that is "\" (only one is removed).
std::string RemoveBackslash(std::string_view text);

// A directory joined with a name: AddBackslash(directory) followed by name, so an empty directory
// gives the name alone.
std::string JoinPath(std::string_view directory, std::string_view name);

// The number of separators in text, plus 1 when text is not empty and does not end with ";".
// The ";" is meant literally, whatever the separator: a list ending in ";" has no empty last
// field.
int FieldCount(std::string_view text, char separator);
// The n-th field (1-based) of text; n of 1 or less gives the first. A field beyond the last
// separator is empty.
std::string Field(std::string_view text, int n, char separator);
// The fields 1 .. FieldCount(text, separator), in order (into a list: StringList.h).
std::vector<std::string> SplitFields(std::string_view text, char separator);

// When text contains ":", sets result to what follows the first one; otherwise leaves result as
// it was (callers preset it with their fallback).
void AfterColon(std::string_view text, std::string& result);

// Text without the blanks and control characters (bytes up to 0x20) at both ends, as names,
// paths and table lines are compared.
std::string_view Trim(std::string_view text);

// Text made fit for a file name: each "/" becomes "-", and the characters " * : ; < > ? \ | are
// dropped. Control characters and non-ASCII bytes stay.
std::string SafeFileName(std::string_view text);

}  // namespace base
