#pragma once

#include <cstdint>

#include "base/EnumSet.h"

namespace model {

// The options of a container's Compress. Bit 2 has no effect; the installer's builds pass it.
enum class TCompressOption : uint8_t {
  coClearArchives,
  coRelocateArchives,
  coBit2,
  coForceNetFilesLocal,
  coForceFilesNet,
  coIncludeAll,
};

// A set of compress options; bit n stands for ordinal n.
using TCompressOptions = base::TEnumSet<TCompressOption, 6>;

}  // namespace model
