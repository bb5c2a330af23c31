/*
 * Reads the screen's sizes, or a test's replacement for them, and remembers the program's cursor.
 */
#include "forms/Screen.h"

namespace forms {

TScreenMetrics TScreen::Metrics() const {
  if (override_) return *override_;
  return TScreenMetrics{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                        GetSystemMetrics(SM_CYCAPTION), GetSystemMetrics(SM_CYHSCROLL)};
}

void TScreen::SetCursor(TCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  ::SetCursor(LoadCursorW(nullptr, cursor == TCursor::crHourGlass ? IDC_WAIT : IDC_ARROW));
}

TScreen& Screen() {
  static TScreen screen;
  return screen;
}

TWaitCursor::TWaitCursor() : previous_(Screen().Cursor()) {
  Screen().SetCursor(TCursor::crHourGlass);
}

TWaitCursor::~TWaitCursor() {
  // In nested scopes the inner one saved crHourGlass, so this changes nothing there and the
  // outermost puts the first cursor back.
  Screen().SetCursor(previous_);
}

}  // namespace forms
