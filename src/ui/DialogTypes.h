#pragma once

#include <cstdint>

#include "base/ClassInfo.h"

namespace ui {

// The moment of an installation run a dialog manager serves.
enum class TManagerType : uint8_t {
  dmBeforeInstall,
  dmAfterGoodInstall,
  dmAfterBadInstall,
  dmDuringCopyFiles,
  dmChangeDisk,
  dmReboot,
};
const base::TEnumInfo& ManagerTypeInfo();

// The names of model::TTarvenicDialogPosition in project text.
const base::TEnumInfo& DialogPositionInfo();

}  // namespace ui
