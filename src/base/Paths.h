#pragma once

#include <string>
#include <string_view>

namespace base {

// The parts of a Windows path. "\", "/" and ":" all end a directory part, as Windows reads them,
// so "C:name" has the directory part "C:" and the name "name".

// The name after the last delimiter (the whole path when there is none).
std::string ExtractFileName(std::string_view path);
// Everything up to and including the last delimiter ("" when there is none).
std::string ExtractFilePath(std::string_view path);
// The directory part without its trailing backslash, except where that backslash is the root
// itself: "C:\a\b" gives "C:\a", "C:\b" gives "C:\" and "\b" gives "\".
std::string ExtractFileDir(std::string_view path);
// The extension of the name with its dot ("" when the name has no dot).
std::string ExtractFileExt(std::string_view path);
// The path with the extension of its name replaced by extension (which carries its own dot), or
// extension appended when the name has none.
std::string ChangeFileExt(std::string_view path, std::string_view extension);
// The drive part: a letter and colon ("C:"), or "\\server\share" of a UNC path; "" when the path
// has neither.
std::string ExtractFileDrive(std::string_view path);

}  // namespace base
