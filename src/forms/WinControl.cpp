/*
 * Holds the child list of a container control, keeps the children's windows in step with its own
 * and lays out the aligned ones. InsertControl and RemoveControl change controls_ and then ask
 * AlignControls for a pass, as do a size change, the end of loading and the last EnableAlign. A
 * pass sorts the visible children of each alignment with InsertBefore and hands them to Position,
 * which shrinks one shared rectangle as it goes. The flags destroying_, aligning_ and
 * alignPending_ decide whether a pass runs, is dropped or is put off.
 */
#include "forms/WinControl.h"

#include <algorithm>

#include "base/ClassBuilder.h"
#include "base/Exceptions.h"

namespace forms {

namespace {
// Whether c1 goes before c2 among the controls of one alignment: the order of their outer edges
// on the screen, as the classic framework sorts them.
bool InsertBefore(const TControl* c1, const TControl* c2, TAlign align) {
  // On equal edges the top and left tests fail, so the control already listed stays ahead; the
  // bottom and right tests succeed, so the newcomer goes in front. Client controls never go before
  // one another and keep their list order.
  switch (align) {
    case TAlign::alTop:
      return c1->Top() < c2->Top();
    case TAlign::alBottom:
      return c1->Top() + c1->Height() >= c2->Top() + c2->Height();
    case TAlign::alLeft:
      return c1->Left() < c2->Left();
    case TAlign::alRight:
      return c1->Left() + c1->Width() >= c2->Left() + c2->Width();
    default:
      return false;
  }
}

// Places one control against its edge of rect and takes its thickness off rect.
void Position(TControl* control, TAlign align, TRect& rect) {
  // Across the edge the control takes the full extent of rect, along it its own thickness. Once
  // earlier controls have used more room than there was, the extent is negative and the control's
  // own size stands in.
  int width = rect.Right - rect.Left;
  if (width < 0 || align == TAlign::alLeft || align == TAlign::alRight) width = control->Width();
  int height = rect.Bottom - rect.Top;
  if (height < 0 || align == TAlign::alTop || align == TAlign::alBottom) height = control->Height();
  int left = rect.Left;
  int top = rect.Top;
  switch (align) {
    case TAlign::alTop:
      rect.Top += height;
      break;
    case TAlign::alBottom:
      rect.Bottom -= height;
      top = rect.Bottom;
      break;
    case TAlign::alLeft:
      rect.Left += width;
      break;
    case TAlign::alRight:
      rect.Right -= width;
      left = rect.Right;
      break;
    default:
      break;
  }
  // With rect 100 wide and 50 high at the origin, a top control 20 high gets (0, 0, 100, 20) and
  // rect.Top is already 20. A client control takes nothing off, so several of them share the same
  // rectangle.
  control->SetBounds(left, top, width, height);
  // A control that sized itself otherwise (a label fitting its text) keeps its size; the edge
  // follows it.
  if (control->Width() != width || control->Height() != height) {
    // In the top case, a control given height 20 that settles on 16 moves rect.Top back from 20 to
    // 16, so the next one starts right under it.
    switch (align) {
      case TAlign::alTop:
        rect.Top -= height - control->Height();
        break;
      case TAlign::alBottom:
        rect.Bottom += height - control->Height();
        break;
      case TAlign::alLeft:
        rect.Left -= width - control->Width();
        break;
      case TAlign::alRight:
        rect.Right += width - control->Width();
        break;
      default:
        break;
    }
  }
}
}  // namespace

TWinControl::TWinControl(base::TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // Set before the children go, so that RemoveControl skips window and layout work for them. The
  // loop relies on each deleted child leaving controls_.
  destroying_ = true;
  while (!controls_.empty()) delete controls_.back();
  DestroyHandle();
}

const base::TClassInfo& TWinControl::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TWinControl>("TWinControl", &TControl::StaticClassInfo()).Build();
  return info;
}

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount())
    throw base::EComponentError("Control index out of bounds (%d)", {index});
  return controls_[static_cast<size_t>(index)];
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  control->parent_ = this;
  // A control still loading is only listed and linked. CreateHandle can make its window later, and
  // a later pass places it.
  if (control->IsLoading()) return;
  if (control->parentFont_) control->ApplyParentFont();
  if (control->parentColor_) control->ApplyParentColor();
  // Two existing windows are joined; a child's window without one here is destroyed, to be made
  // again by CreateHandle; a child without one gets it now if ours exists.
  if (control->HandleAllocated()) {
    if (HandleAllocated()) {
      ::SetParent(control->handle_, Handle());
    } else {
      control->DestroyHandle();
    }
  } else if (HandleAllocated()) {
    control->CreateHandle();
  }
  if (control->Align() != TAlign::alNone) AlignControls(control);
}

void TWinControl::RemoveControl(TControl* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  control->parent_ = nullptr;
  if (destroying_) return;
  // Its window cannot stay in ours; it is made again under the next parent.
  if (!control->IsDestroying()) control->DestroyHandle();
  if (control->Align() != TAlign::alNone) AlignControls();
}

void TWinControl::AdjustClientRect(TRect& /*rect*/) const {}

void TWinControl::AlignControls(TControl* changed) {
  if (destroying_) return;
  // The request is remembered, not lost: EnableAlign looks at alignPending_, and Loaded asks for a
  // pass in any case.
  if (alignDisabled_ > 0 || IsLoading()) {
    alignPending_ = true;
    return;
  }
  // Position moves children, which can lead back here; such a nested call is dropped, since the
  // running pass still holds a half-used rectangle.
  if (aligning_) return;
  aligning_ = true;
  alignPending_ = false;
  try {
    TRect rect = ClientRect();
    AdjustClientRect(rect);
    for (TAlign align :
         {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
      std::vector<TControl*> list;
      if (changed != nullptr && changed->Parent() == this && changed->Align() == align &&
          changed->Visible()) {
        list.push_back(changed);
      }
      // An insertion sort with changed already in the list, so it wins ties at the top and left.
      // With changed C at Top 20, A at 0 and B at 20, the list grows from C to A, C and then A, C,
      // B.
      for (TControl* control : controls_) {
        if (control == changed || control->Align() != align || !control->Visible()) continue;
        size_t j = 0;
        while (j < list.size() && !InsertBefore(control, list[j], align)) ++j;
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(j), control);
      }
      for (TControl* control : list) Position(control, align, rect);
    }
  } catch (...) {
    // Left set, this flag would turn every later pass away.
    aligning_ = false;
    throw;
  }
  aligning_ = false;
}

void TWinControl::EnableAlign() {
  // A surplus call leaves the count at 0. Nested pairs lay out only at the outermost end, and only
  // if a pass was asked for meanwhile.
  if (alignDisabled_ > 0) --alignDisabled_;
  if (alignDisabled_ == 0 && alignPending_) AlignControls();
}

void TWinControl::Loaded() {
  TControl::Loaded();
  AlignControls();
}

void TWinControl::CreateParams(TCreateParams& params) const {
  TControl::CreateParams(params);
  // Clipping keeps this window's painting off its children; the extended style lets Tab navigation
  // enter them.
  params.style |= WS_CLIPCHILDREN;
  params.exStyle |= WS_EX_CONTROLPARENT;
}

void TWinControl::CreateHandle() {
  // Our window comes first because the children's windows need it as their parent.
  TControl::CreateHandle();
  for (TControl* control : controls_) {
    if (!control->HandleAllocated()) control->CreateHandle();
  }
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (TControl* control : controls_) {
    if (control->ParentFont()) control->ApplyParentFont();
  }
}

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  for (TControl* control : controls_) {
    if (control->ParentColor()) control->ApplyParentColor();
  }
}

void TWinControl::BoundsChanged(bool sizeChanged) {
  // Children are placed in client coordinates, so a mere move leaves their layout valid.
  if (sizeChanged) AlignControls();
}

}  // namespace forms
