#include "base/WindowsApi.h"

#include "platform/BatchFile.h"

#include <optional>

#include "base/Exceptions.h"
#include "base/Strings.h"
#include "base/Unicode.h"
#include "platform/ShortPath.h"

namespace platform {

namespace {

// The text in the OEM code page, or nothing when a character does not come back from it unchanged.
// The round trip also catches the "best fit" that turns a missing letter into a similar one
// ("ł" into "l"), which would name another file.
std::optional<std::string> OemBytes(const std::string& text) {
  const std::wstring wide = base::Widen(text);
  if (wide.empty()) return std::string();
  const int wideLength = static_cast<int>(wide.size());
  const int size = WideCharToMultiByte(CP_OEMCP, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::nullopt;
  std::string bytes(static_cast<size_t>(size), '\0');
  if (WideCharToMultiByte(CP_OEMCP, 0, wide.data(), wideLength, bytes.data(), size, nullptr, nullptr) !=
      size) {
    return std::nullopt;
  }
  std::wstring back(wide.size() * 2, L'\0');
  const int backLength =
      MultiByteToWideChar(CP_OEMCP, 0, bytes.data(), size, back.data(), static_cast<int>(back.size()));
  if (backLength <= 0) return std::nullopt;
  back.resize(static_cast<size_t>(backLength));
  if (back != wide) return std::nullopt;
  return bytes;
}

// The short form of path, or of its longest leading part that exists followed by the rest of the
// path as it is; empty when no part of it has one.
std::string ShortFormOfExistingPart(const std::string& path) {
  std::string head = path;
  std::string rest;
  for (;;) {
    const std::string shortHead = ShortPathName(head);
    if (!shortHead.empty()) return rest.empty() ? shortHead : base::AddBackslash(shortHead) + rest;
    const size_t separator = head.find_last_of('\\');
    if (separator == std::string::npos || separator + 1 == head.size()) return {};
    const std::string name = head.substr(separator + 1);
    rest = rest.empty() ? name : name + "\\" + rest;
    head.resize(separator);
    // "C:" alone would name the current directory of the drive, not its root.
    if (head.size() == 2 && head[1] == ':') head += '\\';
  }
}

std::string PercentsDoubled(const std::string& text) {
  std::string result;
  for (const char c : text) {
    result += c;
    if (c == '%') result += '%';
  }
  return result;
}

}  // namespace

std::string BatchArgument(const std::string& path) {
  std::string named = path;
  if (!OemBytes(named)) {
    named = ShortFormOfExistingPart(path);
    if (named.empty() || !OemBytes(named)) {
      throw base::EAPIRoutines(
          "The path %s cannot be named in a batch file: the console's code page lacks one of its "
          "characters, and Windows gives it no short name without them",
          {path});
    }
  }
  return "\"" + PercentsDoubled(named) + "\"";
}

std::string BatchCommand(const std::string& path) {
  const size_t firstPercent = path.find('%');
  if (firstPercent != std::string::npos && path.find('%', firstPercent + 1) != std::string::npos) {
    throw base::EAPIRoutines(
        "The batch file %s cannot be started: the command interpreter would read the text between "
        "two \"%%\" of its path as a variable",
        {path});
  }
  return "\"" + path + "\"";
}

std::string BatchFileBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    const std::optional<std::string> oem = OemBytes(line);
    if (!oem) {
      throw base::EAPIRoutines(
          "The line %s cannot be written into a batch file: the console's code page lacks one of its "
          "characters",
          {line});
    }
    bytes += *oem + "\r\n";
  }
  return bytes;
}

}  // namespace platform
