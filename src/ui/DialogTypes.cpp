/*
 * Supplies the name tables of two enumerations, each built on the first call and shared by later
 * ones.
 */
#include "ui/DialogTypes.h"

namespace ui {

const base::TEnumInfo& ManagerTypeInfo() {
  // The names follow the order of TManagerType, dmReboot being number 5 in both.
  static const base::TEnumInfo info{"TManagerType",
                                    {"dmBeforeInstall", "dmAfterGoodInstall", "dmAfterBadInstall",
                                     "dmDuringCopyFiles", "dmChangeDisk", "dmReboot"}};
  return info;
}

const base::TEnumInfo& DialogPositionInfo() {
  static const base::TEnumInfo info{
      "TTarvenicDialogPosition",
      {"vdpCenterLeft", "vdpCenter", "vdpCenterRight", "vdpBottomLeft", "vdpBottomCenter", "vdpBottomRight",
       "vdpTopLeft", "vdpTopCenter", "vdpTopRight"}};
  return info;
}

}  // namespace ui
