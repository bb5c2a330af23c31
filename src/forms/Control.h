#pragma once

#include "base/WindowsApi.h"

#include <cstdint>
#include <string>

#include "base/ClassInfo.h"
#include "base/Component.h"
#include "base/NotifyEvent.h"
#include "forms/Colors.h"
#include "forms/Font.h"
#include "forms/Geometry.h"
#include "forms/Handles.h"

namespace forms {

class TCanvas;
class TWinControl;
class TForm;

// Where a control sits in its parent: stuck to an edge with its own thickness, filling what the
// edge-aligned controls leave, or where its bounds put it.
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
const base::TEnumInfo& AlignInfo();

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
const base::TEnumInfo& AlignmentInfo();

// The mouse pointer over a control or, set on the screen, over every window of the program.
enum class TCursor : int { crDefault = 0, crArrow = -2, crHourGlass = -11 };

// The base of every control: a component with bounds, alignment, visibility, enabled state,
// caption text, hint, font and colour, which owns a window once it needs one. Setters only store
// while the control is loading; the window is made when it is first needed (by the parent's
// window, a show, or a call that needs the handle) and mirrors the stored state.
class TControl : public base::TComponent {
 public:
  explicit TControl(base::TComponent* owner);
  ~TControl() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  // Project text nests a control in the control that encloses it: that becomes its parent.
  void SetParentComponent(base::TComponent* parent) override;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }

  // The area inside the borders, at (0, 0).
  virtual TRect ClientRect() const;
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  void SetClientWidth(int width);
  void SetClientHeight(int height);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and every parent up to a shown window visible too.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  // Caption and Text are one text; each class publishes the name it shows.
  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& caption) { SetText(caption); }
  virtual const std::string& Text() const { return text_; }
  virtual void SetText(const std::string& text);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint) { hint_ = hint; }

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  // Changing the font makes the control keep its own; true again takes the parent's.
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool parentFont);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool parentColor);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);

  HWND Handle();
  bool HandleAllocated() const { return handle_ != nullptr; }
  void HandleNeeded() { Handle(); }
  void Invalidate();
  // Invalidates and paints at once.
  void Repaint();
  void BringToFront();
  void SetFocus();
  bool Focused() const;
  // The form the control sits in, at the top of its parents (nullptr when there is none).
  TForm* ParentForm() const;

  // What a click does; the base fires OnClick.
  virtual void Click();
  base::TNotifyEvent OnClick;

  void Loaded() override;

  // Hands a message to the control (the window procedure calls it).
  LRESULT Perform(UINT message, WPARAM wParam, LPARAM lParam) { return WndProc(message, wParam, lParam); }
  // Called when the window of the control is created (ours: at WM_NCCREATE).
  void AttachWindow(HWND window, WNDPROC systemProc);

 protected:
  struct TCreateParams {
    std::wstring className;
    bool systemClass = false;  // a class of the system, subclassed; otherwise ours
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0;  // CW_USEDEFAULT lets the system place (or size) a top-level window
    int y = 0;
    int width = 0;
    int height = 0;
  };
  virtual void CreateParams(TCreateParams& params) const;
  virtual void CreateHandle();
  // The window that owns a top-level window of this control (forms: the main form's).
  virtual HWND OwnerWindow() const;
  // Runs after the window exists: controls push their items, ranges and texts into it.
  virtual void InitializeWindow() {}
  void DestroyHandle();
  // Makes the window again (after a change of a style that only creation sets).
  void RecreateWindow();

  virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam);
  // Notifications the parent reflects back to the control they concern.
  virtual bool HandleCommand(WORD /*code*/) { return false; }
  virtual bool HandleNotify(NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
  virtual HBRUSH HandleCtlColor(HDC dc);
  virtual bool HandleDrawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }

  // Painting of our own window classes: the background, then the control's drawing.
  virtual void PaintBackground(TCanvas& canvas, const TRect& area);
  virtual void Paint(TCanvas& /*canvas*/) {}
  // A transparent control shows its parent's background under its drawing.
  virtual bool IsTransparent() const { return false; }
  void PaintParentBackground(TCanvas& canvas, const TRect& area);

  // Takes a text the window already shows (typed by the user) without writing it back.
  void StoreText(const std::string& text);
  virtual void FontChanged();
  virtual void ColorChanged() { Invalidate(); }
  virtual void TextChanged() {}
  virtual void BoundsChanged(bool /*sizeChanged*/) {}
  virtual void VisibleChanged();
  // Takes the bounds the system gave the window.
  void SyncBoundsFromWindow();
  // Asks the parent to lay out its aligned controls again after a change of this one.
  void RequestAlign();

  // Set by the parent when it passes on its font or colour, so that the change does not count
  // as the control's own.
  bool inheriting_ = false;

 private:
  friend class TWinControl;
  void ApplyParentFont();
  void ApplyParentColor();
  void PaintWindow();

  TWinControl* parent_ = nullptr;
  HWND handle_ = nullptr;
  WNDPROC systemProc_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  TAlign align_ = TAlign::alNone;
  bool visible_ = true;
  bool enabled_ = true;
  std::string text_;
  std::string hint_;
  TFont font_;
  bool parentFont_ = true;
  TColor color_ = clBtnFace;
  bool parentColor_ = false;
  TCursor cursor_ = TCursor::crDefault;
  TBrushHandle brush_;
  bool settingBounds_ = false;
  bool mouseDown_ = false;
};

// A control that other controls cannot sit in: labels, images, bevels, paint boxes. Here it has
// a window of its own too (so that tools can read its text), drawn by the control.
class TGraphicControl : public TControl {
 public:
  using TControl::TControl;
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

}  // namespace forms
