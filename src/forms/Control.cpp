/*
 * Keeps a control's stored state and its window in step. Setters store a value, push it to the
 * window if there is one, and outside loading call a change hook or ask the parent for a new
 * layout; CreateHandle later builds a window from the same fields. In the other direction WndProc
 * takes in what the system or the user changed, and reflects notifications that arrive at a parent
 * back to the child they concern. Flags such as settingBounds_ and inheriting_ tell a change made
 * here from one that came from outside. Messages left unhandled end in DefaultHandler.
 */
#include "forms/Control.h"

#include <algorithm>

#include "base/ClassBuilder.h"
#include "base/Unicode.h"
#include "forms/Canvas.h"
#include "forms/Form.h"
#include "forms/FormsErrors.h"
#include "forms/Screen.h"
#include "forms/WinControl.h"
#include "forms/WindowProc.h"

namespace forms {

namespace {
// Ends a paint even when the control's drawing throws.
class TPaintScope {
 public:
  explicit TPaintScope(HWND window) : window_(window) { dc_ = BeginPaint(window_, &paint_); }
  TPaintScope(const TPaintScope&) = delete;
  TPaintScope& operator=(const TPaintScope&) = delete;
  ~TPaintScope() { EndPaint(window_, &paint_); }
  HDC Dc() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_ = nullptr;
};

// Every value but crHourGlass gives the arrow, crDefault included, so WndProc tests for crDefault
// before it calls this.
LPCWSTR SystemCursor(TCursor cursor) {
  return cursor == TCursor::crHourGlass ? IDC_WAIT : IDC_ARROW;
}
}  // namespace

const base::TEnumInfo& AlignInfo() {
  static const base::TEnumInfo info{"TAlign",
                                    {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}};
  return info;
}

const base::TEnumInfo& AlignmentInfo() {
  static const base::TEnumInfo info{"TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"}};
  return info;
}

TControl::TControl(base::TComponent* owner) : base::TComponent(owner) {
  font_.OnChange = [this] {
    // A font change from outside makes the font the control's own. During ApplyParentFont
    // inheriting_ is set, so the same event leaves parentFont_ alone.
    if (!inheriting_) parentFont_ = false;
    if (!IsLoading()) FontChanged();
  };
}

TControl::~TControl() {
  if (parent_ != nullptr) parent_->RemoveControl(this);
  DestroyHandle();
}

const base::TClassInfo& TControl::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TControl>("TControl", &base::TComponent::StaticClassInfo())
          .Enumeration("Align", AlignInfo(), &TControl::Align, &TControl::SetAlign, 0)
          .Integer("Color", &TControl::Color, &TControl::SetColor, std::nullopt)
          .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
          .Object("Font", static_cast<TFont& (TControl::*)()>(&TControl::Font))
          .Integer("Height", &TControl::Height, &TControl::SetHeight, std::nullopt)
          .String("Hint", &TControl::Hint, &TControl::SetHint)
          .Integer("Left", &TControl::Left, &TControl::SetLeft, std::nullopt)
          .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, std::nullopt)
          .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
          .Integer("Top", &TControl::Top, &TControl::SetTop, std::nullopt)
          .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
          .Integer("Width", &TControl::Width, &TControl::SetWidth, std::nullopt)
          .Build();
  return info;
}

const base::TClassInfo& TGraphicControl::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TGraphicControl>("TGraphicControl", &TControl::StaticClassInfo()).Build();
  return info;
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  // The walk starts at the new parent itself, so it also catches a control given itself as parent.
  // A cycle would make the loops that climb parent_, such as the one in ParentForm, run forever.
  for (TControl* p = parent; p != nullptr; p = p->parent_) {
    if (p == this) throw EInvalidOperation("Control %s cannot be placed inside itself", {Name()});
  }
  if (parent_ != nullptr) parent_->RemoveControl(this);
  if (parent != nullptr) parent->InsertControl(this);
}

void TControl::SetParentComponent(base::TComponent* parent) {
  base::TComponent::SetParentComponent(parent);
  if (parent == nullptr) {
    SetParent(nullptr);
    return;
  }
  auto* windowed = dynamic_cast<TWinControl*>(parent);
  if (windowed == nullptr) {
    throw EInvalidOperation("Control %s cannot be placed in %s, which holds no controls",
                            {Name(), parent->Name()});
  }
  SetParent(windowed);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  const bool sizeChanged = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (handle_ != nullptr) {
    // SetWindowPos sends WM_WINDOWPOSCHANGED before it returns. The flag keeps WndProc from
    // syncing the bounds then, so the change is announced once, by the code below.
    settingBounds_ = true;
    SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    settingBounds_ = false;
  }
  if (IsLoading()) return;
  BoundsChanged(sizeChanged);
  RequestAlign();
}

TRect TControl::ClientRect() const {
  if (handle_ != nullptr) {
    RECT client{};
    GetClientRect(handle_, &client);
    return TRect{0, 0, client.right, client.bottom};
  }
  // Without a window the frame is worked out from the styles it would be created with. An empty
  // rectangle grown to (-2, -2, 2, 2) means a frame of 4 in each direction, so a width of 121
  // leaves a client width of 117. The result stops at 0 when the frame is larger than the control.
  TCreateParams params;
  CreateParams(params);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, params.style & ~static_cast<DWORD>(WS_CHILD), FALSE, params.exStyle);
  const int frameWidth = static_cast<int>(frame.right - frame.left);
  const int frameHeight = static_cast<int>(frame.bottom - frame.top);
  return TRect{0, 0, std::max(0, width_ - frameWidth), std::max(0, height_ - frameHeight)};
}

void TControl::SetClientWidth(int width) {
  // The difference between width_ and ClientWidth() is the frame. With a width of 121 and a client
  // width of 117, asking for 200 sets 121 + 200 - 117 = 204.
  SetWidth(width_ + width - ClientWidth());
}

void TControl::SetClientHeight(int height) {
  SetHeight(height_ + height - ClientHeight());
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  if (!IsLoading() && parent_ != nullptr) parent_->AlignControls(align == TAlign::alNone ? nullptr : this);
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (IsLoading()) return;
  VisibleChanged();
}

void TControl::VisibleChanged() {
  if (handle_ != nullptr) {
    // SW_SHOWNA shows the window without activating it, so the focus stays where it was.
    ShowWindow(handle_, visible_ ? SW_SHOWNA : SW_HIDE);
  } else if (visible_ && parent_ != nullptr && parent_->HandleAllocated()) {
    // A control that was hidden when its parent's window appeared may have no window yet. visible_
    // is already true here, so CreateParams adds WS_VISIBLE and no separate show is needed.
    CreateHandle();
  }
  if (align_ != TAlign::alNone && parent_ != nullptr) parent_->AlignControls(visible_ ? this : nullptr);
}

bool TControl::Showing() const {
  if (!visible_) return false;
  // Only the topmost control asks its window; the ones below it answer from visible_ alone.
  if (parent_ != nullptr) return parent_->Showing();
  return handle_ != nullptr && IsWindowVisible(handle_) != FALSE;
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (handle_ != nullptr) EnableWindow(handle_, enabled ? TRUE : FALSE);
  Invalidate();
}

void TControl::SetText(const std::string& text) {
  if (text == text_) return;
  // Stored before the window is told: an edit window reports the change while SetWindowTextW runs,
  // and StoreText then finds the same text and does not announce it a second time.
  text_ = text;
  if (handle_ != nullptr) SetWindowTextW(handle_, base::Widen(text_).c_str());
  if (!IsLoading()) TextChanged();
}

void TControl::StoreText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  if (!IsLoading()) TextChanged();
}

void TControl::SetParentFont(bool parentFont) {
  if (parentFont == parentFont_) return;
  parentFont_ = parentFont;
  // While loading, only the flag is kept and Loaded fetches the font. Switching to false leaves
  // the present font in place.
  if (parentFont && parent_ != nullptr && !IsLoading()) ApplyParentFont();
}

void TControl::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  if (!inheriting_) parentColor_ = false;
  // The cached brush has the old colour; HandleCtlColor makes a new one when next asked.
  brush_.Reset();
  if (!IsLoading()) ColorChanged();
}

void TControl::SetParentColor(bool parentColor) {
  if (parentColor == parentColor_) return;
  parentColor_ = parentColor;
  if (parentColor && parent_ != nullptr && !IsLoading()) ApplyParentColor();
}

void TControl::ApplyParentFont() {
  // Assign fires the font's OnChange, which must see the flag to keep parentFont_ true. The flag
  // is cleared on a throw as well, or later changes of the control's own font would pass for
  // inherited ones.
  inheriting_ = true;
  try {
    font_.Assign(parent_->Font());
  } catch (...) {
    inheriting_ = false;
    throw;
  }
  inheriting_ = false;
}

void TControl::ApplyParentColor() {
  inheriting_ = true;
  SetColor(parent_->Color());
  inheriting_ = false;
}

void TControl::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  if (handle_ != nullptr) {
    POINT point{};
    GetCursorPos(&point);
    // The system asks for a cursor only when the mouse moves or a similar event occurs, so a
    // pointer already resting on this window is changed at once.
    if (WindowFromPoint(point) == handle_) ::SetCursor(LoadCursorW(nullptr, SystemCursor(cursor)));
  }
}

HWND TControl::Handle() {
  if (handle_ == nullptr) CreateHandle();
  return handle_;
}

// Describes the window from the stored state. Overrides call this first and then change the class,
// styles or position; ClientRect also uses it to measure the frame, so it must not depend on a
// window being there.
void TControl::CreateParams(TCreateParams& params) const {
  params.className = base::Widen(ClassName());
  params.style = WS_CHILD | WS_CLIPSIBLINGS;
  if (visible_) params.style |= WS_VISIBLE;
  if (!enabled_) params.style |= WS_DISABLED;
  params.x = left_;
  params.y = top_;
  params.width = width_;
  params.height = height_;
}

void TControl::CreateHandle() {
  if (handle_ != nullptr) return;
  TCreateParams params;
  CreateParams(params);
  HWND parentWindow = nullptr;
  if ((params.style & WS_CHILD) != 0) {
    // Asking for the parent's handle can create a whole chain of windows upwards. A child without
    // a parent is put under the parking window, since a WS_CHILD window cannot be created without
    // one.
    parentWindow = parent_ != nullptr ? parent_->Handle() : ParkingWindow();
  } else {
    parentWindow = OwnerWindow();
  }
  if (handle_ != nullptr) return;  // making the parent's window made this one too
  if (!params.systemClass) EnsureWindowClass(params.className);
  const std::wstring caption = base::Widen(text_);
  HWND window = CreateWindowExW(params.exStyle, params.className.c_str(), caption.c_str(), params.style,
                                params.x, params.y, params.width, params.height, parentWindow, nullptr,
                                GetModuleHandleW(nullptr), params.systemClass ? nullptr : this);
  if (window == nullptr) {
    RaisePendingException();
    throw EOutOfResources("Cannot create the window of control %s (%s): error %d",
                          {Name(), ClassName(), static_cast<int64_t>(GetLastError())});
  }
  if (params.systemClass) {
    // A system class knows nothing of this object, so the pointer is stored before the procedure
    // is replaced and messages start to arrive here. Those sent during creation went to the
    // system's procedure alone. The procedure returned by the swap is kept, because DefaultHandler
    // must go on calling it.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    auto systemProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassWindowProc)));
    AttachWindow(window, systemProc);
  }
  // A new window draws in the system font until it is told otherwise.
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);
  // The system chose the place or size, so the fields are read back from the window.
  if (params.x == CW_USEDEFAULT || params.width == CW_USEDEFAULT) SyncBoundsFromWindow();
  InitializeWindow();
}

HWND TControl::OwnerWindow() const {
  return nullptr;
}

void TControl::AttachWindow(HWND window, WNDPROC systemProc) {
  handle_ = window;
  systemProc_ = systemProc;
}

void TControl::DestroyHandle() {
  if (handle_ == nullptr) return;
  // The handle is kept in a local because the member is cleared before DestroyWindow runs.
  HWND window = handle_;
  // Detached first: the messages of the destruction no longer reach a control that may be half
  // destroyed itself.
  if (systemProc_ != nullptr)
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProc_));
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  handle_ = nullptr;
  systemProc_ = nullptr;
  DestroyWindow(window);
}

void TControl::RecreateWindow() {
  if (handle_ == nullptr) return;
  // State held in fields returns through CreateParams and InitializeWindow; what only the old
  // window knew is lost. Without a window there is nothing to do, as the next creation picks up
  // the new style.
  const bool wasVisible = IsWindowVisible(handle_) != FALSE;
  DestroyHandle();
  CreateHandle();
  if (wasVisible && parent_ == nullptr && visible_) ShowWindow(handle_, SW_SHOWNA);
}

void TControl::Invalidate() {
  if (handle_ != nullptr) InvalidateRect(handle_, nullptr, TRUE);
}

void TControl::Repaint() {
  if (handle_ == nullptr) return;
  InvalidateRect(handle_, nullptr, TRUE);
  UpdateWindow(handle_);
}

void TControl::BringToFront() {
  if (handle_ != nullptr)
    SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TControl::SetFocus() {
  ::SetFocus(Handle());
}

bool TControl::Focused() const {
  return handle_ != nullptr && GetFocus() == handle_;
}

TForm* TControl::ParentForm() const {
  const TControl* top = this;
  while (top->parent_ != nullptr) top = top->parent_;
  // A form without a parent finds itself. If the top control is not a form, the cast gives
  // nullptr.
  return dynamic_cast<TForm*>(const_cast<TControl*>(top));
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::Loaded() {
  base::TComponent::Loaded();
  // Catches up on what the setters put off while loading. Font and colour come before the window,
  // so that it is created with the inherited ones.
  if (parent_ != nullptr) {
    if (parentFont_) ApplyParentFont();
    if (parentColor_) ApplyParentColor();
    if (handle_ == nullptr && parent_->HandleAllocated()) CreateHandle();
  }
  RequestAlign();
}

void TControl::RequestAlign() {
  if (parent_ != nullptr && align_ != TAlign::alNone && !IsLoading()) parent_->AlignControls(this);
}

void TControl::FontChanged() {
  if (handle_ != nullptr) {
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), TRUE);
    Invalidate();
  }
}

HBRUSH TControl::HandleCtlColor(HDC dc) {
  SetTextColor(dc, ColorToRGB(font_.Color()));
  SetBkColor(dc, ColorToRGB(color_));
  // The window that asked paints with the brush after this returns, so the brush has to outlive
  // the call. brush_ owns it and it is reused until the colour changes.
  if (brush_.Get() == nullptr) brush_.Reset(CreateSolidBrush(ColorToRGB(color_)));
  return brush_.Get();
}

void TControl::PaintBackground(TCanvas& canvas, const TRect& area) {
  canvas.SetBrushColor(color_);
  canvas.SetBrushStyle(TBrushStyle::bsSolid);
  canvas.FillRect(area);
}

void TControl::PaintParentBackground(TCanvas& canvas, const TRect& area) {
  // Without both windows no offset can be mapped, so the control's own colour is used.
  if (parent_ == nullptr || parent_->handle_ == nullptr || handle_ == nullptr) {
    PaintBackground(canvas, area);
    return;
  }
  POINT origin{0, 0};
  // For a control at (10, 20) in its parent, origin becomes (10, 20) and the viewport moves by
  // (-10, -20). The parent's point (10, 20) then lands on the control's (0, 0), and a 50 by 30
  // area is passed on as (10, 20, 60, 50). A transparent parent repeats this one level up, adding
  // its own offset.
  MapWindowPoints(handle_, parent_->handle_, &origin, 1);
  POINT previous{};
  OffsetViewportOrgEx(canvas.Handle(), -origin.x, -origin.y, &previous);
  const TRect parentArea{area.Left + origin.x, area.Top + origin.y, area.Right + origin.x,
                         area.Bottom + origin.y};
  if (parent_->IsTransparent()) {
    parent_->PaintParentBackground(canvas, parentArea);
  } else {
    parent_->PaintBackground(canvas, parentArea);
  }
  // Put back so that Paint draws in the control's own coordinates again.
  SetViewportOrgEx(canvas.Handle(), previous.x, previous.y, nullptr);
}

void TControl::PaintWindow() {
  TPaintScope paint(handle_);
  TCanvas canvas(paint.Dc());
  canvas.Font().Assign(font_);
  const TRect client = ClientRect();
  if (IsTransparent()) {
    PaintParentBackground(canvas, client);
  } else {
    PaintBackground(canvas, client);
  }
  Paint(canvas);
}

void TControl::SyncBoundsFromWindow() {
  // A minimized window reports a placeholder position, which must not replace the real bounds.
  if (handle_ == nullptr || IsIconic(handle_)) return;
  RECT window{};
  GetWindowRect(handle_, &window);
  HWND parentWindow = GetParent(handle_);
  // GetWindowRect answers in screen coordinates, while a child's bounds are relative to its
  // parent's client area. The style is tested too, because GetParent returns the owner for a
  // top-level window, whose bounds stay in screen coordinates.
  if ((GetWindowLongPtrW(handle_, GWL_STYLE) & WS_CHILD) != 0 && parentWindow != nullptr) {
    MapWindowPoints(nullptr, parentWindow, reinterpret_cast<POINT*>(&window), 2);
  }
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  if (window.left == left_ && window.top == top_ && width == width_ && height == height_) return;
  const bool sizeChanged = width != width_ || height != height_;
  left_ = window.left;
  top_ = window.top;
  width_ = width;
  height_ = height;
  BoundsChanged(sizeChanged);
  RequestAlign();
}

LRESULT TControl::DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam) {
  if (systemProc_ != nullptr) return CallWindowProcW(systemProc_, handle_, message, wParam, lParam);
  return DefWindowProcW(handle_, message, wParam, lParam);
}

LRESULT TControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // lParam is 0 for menus and accelerators, which have no control to reflect to.
      if (lParam != 0) {
        TControl* child = FindControl(reinterpret_cast<HWND>(lParam));
        if (child != nullptr && child != this && child->HandleCommand(HIWORD(wParam))) return 0;
      }
      break;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      TControl* child = FindControl(header->hwndFrom);
      LRESULT result = 0;
      if (child != nullptr && child != this && child->HandleNotify(*header, result)) return result;
      break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
      TControl* child = FindControl(reinterpret_cast<HWND>(lParam));
      if (child != nullptr && child != this) {
        // A null brush means the child has no wish, and the default colours apply.
        if (HBRUSH brush = child->HandleCtlColor(reinterpret_cast<HDC>(wParam)))
          return reinterpret_cast<LRESULT>(brush);
      }
      break;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      TControl* child = FindControl(item->hwndItem);
      if (child != nullptr && child != this && child->HandleDrawItem(*item)) return TRUE;
      break;
    }
    case WM_SETCURSOR:
      // Outside the client area the system keeps its own pointers, such as the sizing arrows on a
      // border. Inside, a cursor set on the screen wins over the control's; if both are crDefault,
      // the default handler picks the window class's pointer.
      if (LOWORD(lParam) == HTCLIENT) {
        TCursor cursor = Screen().Cursor() != TCursor::crDefault ? Screen().Cursor() : cursor_;
        if (cursor != TCursor::crDefault) {
          ::SetCursor(LoadCursorW(nullptr, SystemCursor(cursor)));
          return TRUE;
        }
      }
      break;
    case WM_WINDOWPOSCHANGED:
      // The message still goes on to the default handler, which derives WM_SIZE and WM_MOVE from
      // it.
      if (!settingBounds_) SyncBoundsFromWindow();
      break;
    case WM_ERASEBKGND:
      // Claims the background as erased, since PaintWindow fills it anyway and erasing first would
      // flicker.
      if (systemProc_ == nullptr) return 1;
      break;
    case WM_PAINT:
      if (systemProc_ == nullptr) {
        PaintWindow();
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
      if (systemProc_ == nullptr) mouseDown_ = true;
      break;
    case WM_LBUTTONUP:
      // A click needs both press and release here: a button pressed over another window and
      // released over this one does not count.
      if (systemProc_ == nullptr && mouseDown_) {
        mouseDown_ = false;
        Click();
        return 0;
      }
      break;
    // Also reached when a parent's window is destroyed and takes this one with it, so the control
    // forgets its handle and can create a new window later. The locals are needed because
    // DefaultHandler would read the members just cleared.
    case WM_NCDESTROY: {
      HWND window = handle_;
      WNDPROC systemProc = systemProc_;
      if (systemProc != nullptr)
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProc));
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      handle_ = nullptr;
      systemProc_ = nullptr;
      return systemProc != nullptr ? CallWindowProcW(systemProc, window, message, wParam, lParam)
                                   : DefWindowProcW(window, message, wParam, lParam);
    }
    default:
      break;
  }
  return DefaultHandler(message, wParam, lParam);
}

}  // namespace forms
