#pragma once

#include "base/WindowsApi.h"

#include <cstdint>

namespace forms {

// A colour as the framework stores it: $00BBGGRR for a fixed colour, or $FF0000nn for the
// system colour of index nn (so that it follows the user's scheme).
using TColor = int32_t;

inline constexpr TColor SystemColor(int index) {
  return static_cast<TColor>(0xFF000000U | static_cast<uint32_t>(index));
}

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
inline constexpr TColor clBtnShadow = SystemColor(COLOR_BTNSHADOW);
inline constexpr TColor clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT);
inline constexpr TColor clBtnText = SystemColor(COLOR_BTNTEXT);
inline constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
inline constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
inline constexpr TColor clHighlight = SystemColor(COLOR_HIGHLIGHT);

// The RGB value for GDI: system colours resolved through the current scheme.
COLORREF ColorToRGB(TColor color);

}  // namespace forms
