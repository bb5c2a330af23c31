#pragma once

#include <optional>

#include "forms/Control.h"

namespace forms {

// The numbers of the screen that placing windows needs.
struct TScreenMetrics {
  int width = 0;
  int height = 0;
  int captionHeight = 0;
  int hScrollBarHeight = 0;
};

// The screen: its size, the height of a window caption and of a horizontal scroll bar, and the
// cursor shown over every window of the program (the hourglass during long work).
class TScreen {
 public:
  int Width() const { return Metrics().width; }
  int Height() const { return Metrics().height; }
  int CaptionHeight() const { return Metrics().captionHeight; }
  int HScrollBarHeight() const { return Metrics().hScrollBarHeight; }
  TScreenMetrics Metrics() const;
  // Tests place windows on a screen of known size; nullopt returns to the real one.
  void SetMetricsOverride(std::optional<TScreenMetrics> metrics) { override_ = metrics; }

  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);

 private:
  std::optional<TScreenMetrics> override_;
  TCursor cursor_ = TCursor::crDefault;
};

TScreen& Screen();

// Shows the hourglass for one scope of long work and puts the previous cursor back, also when
// the work fails.
class TWaitCursor {
 public:
  TWaitCursor();
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
  ~TWaitCursor();

 private:
  TCursor previous_;
};

}  // namespace forms
