/*
 * Maps the archive enumerations to their names, listed in declaration order, and to zlib's
 * constants. Each name table is built on the first call and shared by reference afterwards.
 */
#include "archive/CompressionLevel.h"

#include <zlib.h>

namespace archive {

const base::TEnumInfo& CompressionLevelInfo() {
  static const base::TEnumInfo info{"TCompressionLevel", {"colNone", "colFastest", "colDefault", "colMax"}};
  return info;
}

int ZlibLevel(TCompressionLevel level) {
  switch (level) {
    case TCompressionLevel::colNone:
      return Z_NO_COMPRESSION;
    case TCompressionLevel::colFastest:
      return Z_BEST_SPEED;
    case TCompressionLevel::colDefault:
      return Z_DEFAULT_COMPRESSION;
    case TCompressionLevel::colMax:
      return Z_BEST_COMPRESSION;
  }
  // Reached when level holds a value outside the four enumerators, as a cast could produce.
  return Z_BEST_COMPRESSION;
}

const base::TEnumInfo& LzhCommandInfo() {
  static const base::TEnumInfo info{"TlzhCommand", {"lzcOverwrite", "lzcOnlyAdd"}};
  return info;
}

}  // namespace archive
