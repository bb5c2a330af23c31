/*
 * Wraps the Windows progress bar control and keeps range and position in fields, so they can be
 * set before the window exists; InitializeWindow then sends them to a new window.
 */
#include "forms/ProgressBar.h"

#include <algorithm>

#include "base/ClassBuilder.h"

namespace forms {

TProgressBar::TProgressBar(base::TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 150, 16);
}

const base::TClassInfo& TProgressBar::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TProgressBar>("TProgressBar", &TWinControl::StaticClassInfo())
          .Integer("Max", &TProgressBar::Max, &TProgressBar::SetMax, 100)
          .Integer("Min", &TProgressBar::Min, &TProgressBar::SetMin, 0)
          .Integer("Position", &TProgressBar::Position, &TProgressBar::SetPosition, 0)
          .Creatable()
          .Build();
  return info;
}

void TProgressBar::SetMin(int min) {
  min_ = min;
  if (HandleAllocated()) SendMessageW(Handle(), PBM_SETRANGE32, static_cast<WPARAM>(min_), max_);
  // A narrower range may leave the position outside, so it is clamped again.
  if (!IsLoading()) SetPosition(position_);
}

void TProgressBar::SetMax(int max) {
  max_ = max;
  if (HandleAllocated()) SendMessageW(Handle(), PBM_SETRANGE32, static_cast<WPARAM>(min_), max_);
  if (!IsLoading()) SetPosition(position_);
}

void TProgressBar::SetPosition(int position) {
  // Raw while loading, since Position may be read before the range that allows it. Min and Max are
  // ordered first because std::clamp needs its low bound not above the high one: with Min 50 and
  // Max 10, a position of 70 becomes 50.
  position_ = IsLoading() ? position : std::clamp(position, std::min(min_, max_), std::max(min_, max_));
  if (HandleAllocated()) SendMessageW(Handle(), PBM_SETPOS, static_cast<WPARAM>(position_), 0);
}

void TProgressBar::CreateParams(TCreateParams& params) const {
  TWinControl::CreateParams(params);
  params.className = PROGRESS_CLASSW;
  params.systemClass = true;
  params.style &= ~static_cast<DWORD>(WS_CLIPCHILDREN);
  params.exStyle &= ~static_cast<DWORD>(WS_EX_CONTROLPARENT);
}

void TProgressBar::InitializeWindow() {
  // The range goes first, as the control limits a position to its current range.
  SendMessageW(Handle(), PBM_SETRANGE32, static_cast<WPARAM>(min_), max_);
  SendMessageW(Handle(), PBM_SETPOS, static_cast<WPARAM>(position_), 0);
}

}  // namespace forms
