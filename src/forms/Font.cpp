/*
 * Holds the attributes of a font and turns them into GDI fonts on demand. Each setter ignores an
 * equal value; otherwise it stores the new one and goes through Changed, which drops the cached
 * handle and then tells the listener. Handle builds the GDI font from LogFont when the cache is
 * empty, so several changes in a row cost one creation. Point sizes are not kept: they are
 * converted to and from the pixel height through the screen resolution.
 */
#include "forms/Font.h"

#include <algorithm>

#include "base/ClassBuilder.h"
#include "base/Rounding.h"
#include "base/Unicode.h"

namespace forms {

namespace {
// The names stand in the order of TFontStyle, because a style's ordinal is also its bit number in
// TFontStyles.
const base::TEnumInfo& FontStyleInfo() {
  static const base::TEnumInfo info{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
  return info;
}
}  // namespace

int ScreenPixelsPerInch() {
  // Measured once, on the first call; later calls return the same number.
  static const int ppi = [] {
    TScreenDC dc;
    int value = dc.Get() != nullptr ? GetDeviceCaps(dc.Get(), LOGPIXELSY) : 0;
    return value > 0 ? value : 96;
  }();
  return ppi;
}

TFont::TFont() = default;

const base::TClassInfo& TFont::StaticClassInfo() {
  // The defaults repeat the field initialisers in the class, so change both together. Size has no
  // default and is not stored, being derived from Height.
  static const base::TClassInfo info =
      base::TClassBuilder<TFont>("TFont", &base::TPersistent::StaticClassInfo())
          .Integer("Charset", &TFont::Charset, &TFont::SetCharset, DEFAULT_CHARSET)
          .Integer("Color", &TFont::Color, &TFont::SetColor, clWindowText)
          .Integer("Height", &TFont::Height, &TFont::SetHeight, -11)
          .String("Name", &TFont::Name, &TFont::SetName, std::string("MS Sans Serif"))
          .Integer("Size", &TFont::Size, &TFont::SetSize, std::nullopt)
          .NotStored()
          .Set("Style", FontStyleInfo(), &TFont::Style, &TFont::SetStyle, 0)
          .Build();
  return info;
}

void TFont::SetName(const std::string& name) {
  if (name == name_) return;
  name_ = name;
  Changed();
}

void TFont::SetHeight(int32_t height) {
  if (height == height_) return;
  height_ = height;
  Changed();
}

int32_t TFont::Size() const {
  // The sign flips because a negative height means character height: -11 pixels at 96 per inch is
  // 8.25 points before conversion to an integer. A positive height gives a negative size.
  return -base::MulDiv(height_, 72, ScreenPixelsPerInch());
}

void TFont::SetSize(int32_t size) {
  SetHeight(-base::MulDiv(size, ScreenPixelsPerInch(), 72));
}

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TFont::SetCharset(uint8_t charset) {
  if (charset == charset_) return;
  charset_ = charset;
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TFont::Assign(const base::TPersistent& source) {
  const auto* other = dynamic_cast<const TFont*>(&source);
  if (other == nullptr) {
    base::TPersistent::Assign(source);
    return;
  }
  // Also covers assigning a font to itself. The fields are then written directly rather than
  // through the setters, so that OnChange runs once for the whole copy.
  if (SameAs(*other)) return;
  name_ = other->name_;
  height_ = other->height_;
  style_ = other->style_;
  charset_ = other->charset_;
  color_ = other->color_;
  Changed();
}

bool TFont::SameAs(const TFont& other) const {
  return name_ == other.name_ && height_ == other.height_ && style_ == other.style_ &&
         charset_ == other.charset_ && color_ == other.color_;
}

LOGFONTW TFont::LogFont() const {
  LOGFONTW font{};
  font.lfHeight = height_;
  font.lfWeight = Bold() ? FW_BOLD : FW_NORMAL;
  font.lfItalic = (style_ & (1U << fsItalic)) != 0 ? 1 : 0;
  font.lfUnderline = (style_ & (1U << fsUnderline)) != 0 ? 1 : 0;
  font.lfStrikeOut = (style_ & (1U << fsStrikeOut)) != 0 ? 1 : 0;
  font.lfCharSet = charset_;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH;
  std::wstring face = base::Widen(name_);
  // Cuts the face name to 31 characters; the zeroed structure supplies the terminator.
  const size_t length = std::min(face.size(), static_cast<size_t>(LF_FACESIZE - 1));
  std::copy_n(face.begin(), length, font.lfFaceName);
  return font;
}

HFONT TFont::Handle() const {
  if (handle_.Get() == nullptr) {
    LOGFONTW font = LogFont();
    handle_.Reset(CreateFontIndirectW(&font));
  }
  return handle_.Get();
}

TFontHandle TFont::CreateRotated(int escapement) const {
  LOGFONTW font = LogFont();
  font.lfEscapement = escapement;
  font.lfOrientation = escapement;
  // Restricts the choice to TrueType fonts, which can be drawn at an angle; 900 turns the text by
  // 90 degrees.
  font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  return TFontHandle(CreateFontIndirectW(&font));
}

void TFont::Changed() {
  // Dropped before the callback, so that a listener asking for Handle gets a font with the new
  // attributes. An HFONT fetched earlier must not be used after a change.
  handle_.Reset();
  if (OnChange) OnChange();
}

}  // namespace forms
