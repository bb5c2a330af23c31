#pragma once

#include "base/ClassInfo.h"

namespace archive {

// How a file about to be installed treats an existing file of the same name: always replace it,
// keep it, or decide by the version comparison, by the last-write dates, or by versions and then
// dates.
enum class TOverwriteType { owAlways, owNever, owVersion, owDate, owVersionDate };

// The value names, for published properties of this type.
const base::TEnumInfo& OverwriteTypeInfo();

}  // namespace archive
