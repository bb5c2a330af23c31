#pragma once

#include "model/InstallTypes.h"

namespace ui {

struct TScreenPlace {
  int left = 0;
  int top = 0;
};

// Where a window of the given size goes on a screen for one of the nine positions: centred
// (halves rounded to even), against an edge, moved by the offsets (away from the edge for the
// edge positions). A window at the bottom also keeps a caption's height free above the screen's
// lower edge, room for a taskbar of that size.
TScreenPlace PlaceWindow(model::TTarvenicDialogPosition position, int leftOffset, int topOffset,
                         int windowWidth, int windowHeight, int screenWidth, int screenHeight,
                         int captionHeight);

// The same on the program's screen.
TScreenPlace PlaceWindowOnScreen(model::TTarvenicDialogPosition position, int leftOffset, int topOffset,
                                 int windowWidth, int windowHeight);

}  // namespace ui
