/*
 * Supplies the value names of three enumerations as base::TEnumInfo tables. Each table is a
 * function-local static, built on the first call and returned by reference from then on, so it is
 * ready even for other static initialisers.
 */
#include "model/InstallTypes.h"

namespace model {

const base::TEnumInfo& InstallTypeNames() {
  static const base::TEnumInfo names{"TInstallType",
                                     {"itFull", "itDefault", "itCompact", "itAlways", "itCustom"}};
  return names;
}

const base::TEnumInfo& DistributeTypeNames() {
  static const base::TEnumInfo names{"TDistributeType", {"dtTraditional", "dtWeb", "dtTraditionalNet"}};
  return names;
}

const base::TEnumInfo& DialogPositionNames() {
  static const base::TEnumInfo names{
      "TTarvenicDialogPosition",
      {"vdpCenterLeft", "vdpCenter", "vdpCenterRight", "vdpBottomLeft", "vdpBottomCenter", "vdpBottomRight",
       "vdpTopLeft", "vdpTopCenter", "vdpTopRight"}};
  return names;
}

}  // namespace model
