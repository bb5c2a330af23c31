#pragma once

#include "base/ClassInfo.h"

namespace archive {

// How hard the archive component compresses what it adds.
enum class TCompressionLevel { colNone, colFastest, colDefault, colMax };

// The value names, for published properties of this type.
const base::TEnumInfo& CompressionLevelInfo();
// The zlib level: 0, 1, zlib's default (-1) and 9.
int ZlibLevel(TCompressionLevel level);

// How Compress treats an existing archive: start it anew, or add to it.
enum class TlzhCommand { lzcOverwrite, lzcOnlyAdd };

const base::TEnumInfo& LzhCommandInfo();

}  // namespace archive
