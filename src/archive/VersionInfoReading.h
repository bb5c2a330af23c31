#pragma once

#include <cstdint>
#include <string>

#include "archive/VersionData.h"
#include "archive/VersionInfo.h"

namespace archive {

// The language and code page of a string table as its key names them: eight upper-case
// hexadecimal digits ("040904E4").
std::string StringTableKey(uint16_t language, uint16_t codePage);

// Empties info, then fills it from data (nullptr: a file without version information): the
// versions and the operating system, type and subtype texts from the fixed part, the other texts
// from the string table of that language and code page. FileVersion always comes from the fixed
// part; a "ProductVersion" string replaces the numeric one.
void FillVersionInfo(const TVersionData* data, uint16_t language, uint16_t codePage, TVersionInfo& info);

}  // namespace archive
