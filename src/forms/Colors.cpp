/*
 * Looks negative colours up as system indexes and passes others through masked.
 */
#include "forms/Colors.h"

namespace forms {

COLORREF ColorToRGB(TColor color) {
  if (color < 0) return GetSysColor(static_cast<int>(static_cast<uint32_t>(color) & 0xFFU));
  return static_cast<COLORREF>(color) & 0xFFFFFFU;
}

}  // namespace forms
