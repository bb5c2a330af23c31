#pragma once

#include "base/WindowsApi.h"

#include <cstdint>
#include <functional>
#include <string>

#include "base/Persistent.h"
#include "forms/Colors.h"
#include "forms/Handles.h"

namespace forms {

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
// A set over TFontStyle: bit n is ordinal n.
using TFontStyles = uint8_t;

// The font of a control: face, height in pixels (negative: character height; positive: cell
// height) or point size, styles, character set and colour. Project text reaches it as a
// sub-object ("Font.Name"). The GDI font is made on first use and remade after a change.
class TFont : public base::TPersistent {
 public:
  TFont();

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  int32_t Height() const { return height_; }
  void SetHeight(int32_t height);
  // Points at the screen's resolution, derived from Height.
  int32_t Size() const;
  void SetSize(int32_t size);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  bool Bold() const { return (style_ & (1U << fsBold)) != 0; }
  uint8_t Charset() const { return charset_; }
  void SetCharset(uint8_t charset);
  TColor Color() const { return color_; }
  void SetColor(TColor color);

  // Copies every attribute of another font; other classes are refused.
  void Assign(const base::TPersistent& source) override;
  bool SameAs(const TFont& other) const;

  // The GDI font; escapement in tenths of a degree rotates the text (a separate handle that the
  // caller owns).
  HFONT Handle() const;
  TFontHandle CreateRotated(int escapement) const;

  // Runs after every change.
  std::function<void()> OnChange;

 private:
  LOGFONTW LogFont() const;
  void Changed();

  std::string name_ = "MS Sans Serif";
  int32_t height_ = -11;
  TFontStyles style_ = 0;
  uint8_t charset_ = DEFAULT_CHARSET;
  TColor color_ = clWindowText;
  mutable TFontHandle handle_;
};

// The pixels per inch of the screen (96 where it cannot be read).
int ScreenPixelsPerInch();

}  // namespace forms
