#include "base/Paths.h"

namespace base {

namespace {

constexpr std::string_view kDelimiters = "\\/:";

bool IsSlash(char c) {
  return c == '\\' || c == '/';
}

// The position just after the last delimiter, 0 when there is none.
size_t NameStart(std::string_view path) {
  const size_t last = path.find_last_of(kDelimiters);
  return last == std::string_view::npos ? 0 : last + 1;
}

// The position of the dot that starts the name's extension, or npos.
size_t ExtensionStart(std::string_view path) {
  const size_t dot = path.rfind('.');
  return dot != std::string_view::npos && dot >= NameStart(path) ? dot : std::string_view::npos;
}

}  // namespace

std::string ExtractFileName(std::string_view path) {
  return std::string(path.substr(NameStart(path)));
}

std::string ExtractFilePath(std::string_view path) {
  return std::string(path.substr(0, NameStart(path)));
}

std::string ExtractFileDir(std::string_view path) {
  size_t end = NameStart(path);
  // A backslash right after a drive colon or another slash, or at the very start, is the root.
  if (end > 1 && IsSlash(path[end - 1]) && path[end - 2] != ':' && !IsSlash(path[end - 2])) --end;
  return std::string(path.substr(0, end));
}

std::string ExtractFileExt(std::string_view path) {
  const size_t dot = ExtensionStart(path);
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

std::string ChangeFileExt(std::string_view path, std::string_view extension) {
  std::string result(path.substr(0, ExtensionStart(path)));
  result += extension;
  return result;
}

std::string ExtractFileDrive(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') return std::string(path.substr(0, 2));
  if (path.size() >= 2 && IsSlash(path[0]) && IsSlash(path[1])) {
    // "\\server\share": up to, not including, the slash after the share name.
    const size_t serverEnd = path.find_first_of("\\/", 2);
    if (serverEnd == std::string_view::npos) return std::string(path);
    const size_t shareEnd = path.find_first_of("\\/", serverEnd + 1);
    if (shareEnd == std::string_view::npos && serverEnd + 1 == path.size())
      return std::string(path.substr(0, serverEnd));
    return std::string(path.substr(0, shareEnd));
  }
  return std::string();
}

}  // namespace base
