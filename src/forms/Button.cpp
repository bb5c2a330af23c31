/*
 * Implements the push button on top of the system BUTTON class, and a variant that paints itself
 * with a glyph. A click arrives as BN_CLICKED in HandleCommand and goes on to Click, which sets
 * the form's modal result before the base class reacts. TBitBtn replaces the button type with
 * BS_OWNERDRAW, so its look comes from HandleDrawItem, which reads the stored properties at each
 * paint. Setters that change the look must therefore cause a repaint.
 */
#include "forms/Button.h"

#include <algorithm>

#include "base/ClassBuilder.h"
#include "forms/Canvas.h"
#include "forms/Form.h"

namespace forms {

namespace {
// The names must stay in the order of TBitBtnKind.
const base::TEnumInfo& KindInfo() {
  static const base::TEnumInfo info{"TBitBtnKind",
                                    {"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose",
                                     "bkAbort", "bkRetry", "bkIgnore", "bkAll"}};
  return info;
}

struct TKindDefaults {
  const char* caption;
  int modalResult;
};
// Indexed by the numeric value of TBitBtnKind, so a new kind needs its row at the same position:
// bkCancel is 2 and finds "Cancel" with mrCancel.
constexpr TKindDefaults kKindDefaults[] = {
    {"", mrNone},        {"OK", mrOk},          {"Cancel", mrCancel}, {"&Help", mrNone},
    {"&Yes", mrYes},     {"&No", mrNo},         {"&Close", mrNone},   {"Abort", mrAbort},
    {"&Retry", mrRetry}, {"&Ignore", mrIgnore}, {"&All", mrAll},
};
}  // namespace

TButton::TButton(base::TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 75, 25);
}

const base::TClassInfo& TButton::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TButton>("TButton", &TWinControl::StaticClassInfo())
          .Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel, false)
          .String("Caption", &TButton::Caption, &TButton::SetCaption)
          .Boolean("Default", &TButton::Default, &TButton::SetDefault, false)
          .Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, 0)
          .Creatable()
          .Build();
  return info;
}

void TButton::SetDefault(bool isDefault) {
  if (isDefault == default_) return;
  default_ = isDefault;
  // BM_SETSTYLE would overwrite the owner-draw type and the button would stop painting itself, so
  // an owner-drawn button is only repainted. Without a window the stored flag is enough, since
  // CreateParams reads it.
  if (HandleAllocated() && (GetWindowLongPtrW(Handle(), GWL_STYLE) & BS_TYPEMASK) != BS_OWNERDRAW) {
    SendMessageW(Handle(), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  } else {
    Invalidate();
  }
}

void TButton::CreateParams(TCreateParams& params) const {
  TWinControl::CreateParams(params);
  params.className = L"BUTTON";
  params.systemClass = true;
  params.style &= ~static_cast<DWORD>(WS_CLIPCHILDREN);
  params.exStyle &= ~static_cast<DWORD>(WS_EX_CONTROLPARENT);
  params.style |= WS_TABSTOP | (default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

bool TButton::HandleCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  Click();
  return true;
}

void TButton::Click() {
  // Set before the base class runs, so an OnClick handler can still replace the result.
  if (TForm* form = ParentForm()) form->SetModalResult(modalResult_);
  TWinControl::Click();
}

TBitBtn::TBitBtn(base::TComponent* owner) : TButton(owner) {
  glyph_.OnChange = [this] { Invalidate(); };
}

const base::TClassInfo& TBitBtn::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TBitBtn>("TBitBtn", &TButton::StaticClassInfo())
          .Object("Glyph", static_cast<TBitmap& (TBitBtn::*)()>(&TBitBtn::Glyph))
          .Enumeration("Kind", KindInfo(), &TBitBtn::Kind, &TBitBtn::SetKind, 0)
          .Integer("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs, 1)
          .Creatable()
          .Build();
  return info;
}

void TBitBtn::SetKind(TBitBtnKind kind) {
  // Setting the same kind again does not reset a caption or result changed since.
  if (kind == kind_) return;
  kind_ = kind;
  // bkCustom keeps the caption, roles and result the button has at that moment.
  if (kind == TBitBtnKind::bkCustom) return;
  SetDefault(kind == TBitBtnKind::bkOK || kind == TBitBtnKind::bkYes);
  SetCancel(kind == TBitBtnKind::bkCancel || kind == TBitBtnKind::bkNo);
  const TKindDefaults& defaults = kKindDefaults[static_cast<int>(kind)];
  // A caption read from project text before the kind stays.
  if (!IsLoading() || Caption().empty()) SetCaption(defaults.caption);
  SetModalResult(defaults.modalResult);
}

void TBitBtn::SetNumGlyphs(int count) {
  // The lower bound also protects the division by numGlyphs_ in HandleDrawItem: 0 becomes 1, and 9
  // becomes 4.
  numGlyphs_ = std::clamp(count, 1, 4);
  Invalidate();
}

void TBitBtn::CreateParams(TCreateParams& params) const {
  TButton::CreateParams(params);
  // The button types are numbers within the mask, not separate flags, so the old type must be
  // cleared before the new one is put in.
  params.style = (params.style & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW;
}

bool TBitBtn::HandleDrawItem(const DRAWITEMSTRUCT& item) {
  TCanvas canvas(item.hDC);
  canvas.Font().Assign(Font());
  RECT frame = item.rcItem;
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  // The black frame takes one pixel on each side, and the button face is drawn inside it.
  if (Default() || focused) {
    FrameRect(item.hDC, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&frame, -1, -1);
  }
  DrawFrameControl(item.hDC, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  const int shift = pushed ? 1 : 0;
  // Width of one image: a 36-pixel bitmap with two images gives 18.
  const int glyphWidth = glyph_.Empty() ? 0 : glyph_.Width() / numGlyphs_;
  const int glyphHeight = glyph_.Height();
  const int spacing = glyphWidth > 0 && !Caption().empty() ? 4 : 0;
  TRect textRect{0, 0, 0, 0};
  // DT_CALCRECT only measures. The font has to be assigned before this, or the width would belong
  // to another font.
  canvas.TextRect(textRect, Caption(), DT_CALCRECT | DT_SINGLELINE);
  const int contentWidth = glyphWidth + spacing + textRect.Width();
  const int width = item.rcItem.right - item.rcItem.left;
  const int height = item.rcItem.bottom - item.rcItem.top;
  // Glyph, gap and caption are centred as one block. With width 75, a 16-pixel glyph, the gap of 4
  // and 35 pixels of text, the block is 55 wide and starts at 10, or at 11 while pressed; the text
  // follows 20 pixels later.
  int x = (width - contentWidth) / 2 + shift;
  if (glyphWidth > 0) {
    const int index = disabled && numGlyphs_ > 1 ? 1 : 0;
    HDC source = CreateCompatibleDC(item.hDC);
    HGDIOBJ old = SelectObject(source, glyph_.Handle());
    // The bottom-left pixel is the transparent colour of a glyph.
    const COLORREF transparent = GetPixel(source, index * glyphWidth, glyphHeight - 1);
    GdiTransparentBlt(item.hDC, x, (height - glyphHeight) / 2 + shift, glyphWidth, glyphHeight, source,
                      index * glyphWidth, 0, glyphWidth, glyphHeight, transparent);
    // The glyph has to leave the memory context before that is deleted, as a bitmap can be
    // selected into one context at a time.
    SelectObject(source, old);
    DeleteDC(source);
    x += glyphWidth + spacing;
  }
  TRect caption{x, shift, x + textRect.Width(), height + shift};
  // Keeps the text from painting a box in the brush colour over the button face.
  canvas.SetBrushStyle(TBrushStyle::bsClear);
  if (disabled) canvas.Font().SetColor(clBtnShadow);
  // Not clipped to the measured width: some glyphs of the bitmap fonts reach a pixel past it.
  canvas.TextRect(caption, Caption(), DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOCLIP);
  if (focused) {
    RECT focus = frame;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(item.hDC, &focus);
  }
  return true;
}

}  // namespace forms
