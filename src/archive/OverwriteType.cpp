/*
 * Holds the value names of TOverwriteType, in the enum's order, built on first use.
 */
#include "archive/OverwriteType.h"

namespace archive {

const base::TEnumInfo& OverwriteTypeInfo() {
  static const base::TEnumInfo info{"TOverwriteType",
                                    {"owAlways", "owNever", "owVersion", "owDate", "owVersionDate"}};
  return info;
}

}  // namespace archive
