/*
 * Computes the top left corner of a window from a named position, offsets and sizes. PlaceWindow
 * works on plain numbers, and PlaceWindowOnScreen feeds it the current screen's measures.
 */
#include "ui/PlaceWindow.h"

#include "base/Rounding.h"
#include "forms/Screen.h"

namespace ui {

namespace {
int Centred(int screenSize, int windowSize) {
  // Halves are kept until the single rounding: 800 and 303 give 248.5 and so 248, where
  // whole-number division would give 249.
  return static_cast<int>(base::RoundToInt64(screenSize / 2.0 - windowSize / 2.0));
}
}  // namespace

TScreenPlace PlaceWindow(model::TTarvenicDialogPosition position, int leftOffset, int topOffset,
                         int windowWidth, int windowHeight, int screenWidth, int screenHeight,
                         int captionHeight) {
  using enum model::TTarvenicDialogPosition;
  TScreenPlace place;
  // The two switches treat the axes separately, and each position appears once in both.
  switch (position) {
    case vdpCenterLeft:
    case vdpBottomLeft:
    case vdpTopLeft:
      place.left = leftOffset;
      break;
    case vdpCenter:
    case vdpBottomCenter:
    case vdpTopCenter:
      place.left = Centred(screenWidth, windowWidth) + leftOffset;
      break;
    case vdpCenterRight:
    case vdpBottomRight:
    case vdpTopRight:
      // The offset counts inwards from the right edge: 1024 - 400 - 10 puts the window at 614.
      place.left = screenWidth - windowWidth - leftOffset;
      break;
  }
  switch (position) {
    case vdpCenterLeft:
    case vdpCenter:
    case vdpCenterRight:
      place.top = Centred(screenHeight, windowHeight) + topOffset;
      break;
    case vdpTopLeft:
    case vdpTopCenter:
    case vdpTopRight:
      place.top = topOffset;
      break;
    case vdpBottomLeft:
    case vdpBottomCenter:
    case vdpBottomRight:
      // With a screen height of 768, a caption of 20, a window of 300 and an offset of 10, the top
      // is 438.
      place.top = screenHeight - captionHeight - windowHeight - topOffset;
      break;
  }
  return place;
}

TScreenPlace PlaceWindowOnScreen(model::TTarvenicDialogPosition position, int leftOffset, int topOffset,
                                 int windowWidth, int windowHeight) {
  const forms::TScreen& screen = forms::Screen();
  return PlaceWindow(position, leftOffset, topOffset, windowWidth, windowHeight, screen.Width(),
                     screen.Height(), screen.CaptionHeight());
}

}  // namespace ui
