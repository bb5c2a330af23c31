// The shaded caption: the style's rules (angle range, when OnChange fires, the forced white
// upper-left shade) and what a paint draws, read back from a memory bitmap.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "ui/DecorationCanvas.h"
#include "ui/LabelStyle.h"
#include "ui/Rotate3DLabel.h"

namespace {

using enum ui::T3DEffectShort;
using uitest::TPixelCanvas;

// Only 0 to 359 is accepted, and anything else is stored as 0, not wrapped round: 400 gives 0 and
// not 40, -10 gives 0 and not 350.
TEST(LabelStyleTest, AnglesOutsideAFullTurnBecomeZero) {
  const struct {
    int32_t set;
    int32_t expected;
  } cases[] = {{30, 30}, {359, 359}, {360, 0}, {400, 0}, {-10, 0}, {0, 0}};
  for (const auto& c : cases) {
    ui::TLabelStyle style;
    // A start at 45 tells a rejected value that stores zero apart from one that leaves the old
    // angle standing.
    style.SetAngle(45);
    style.SetAngle(c.set);
    EXPECT_EQ(style.Angle(), c.expected) << c.set;
  }
}

// Each case brings a new style into a state with prepare, then checks whether act alone calls
// OnChange.
TEST(LabelStyleTest, OnChangeFiresAfterChangesThatAlterThePicture) {
  using TStep = std::function<void(ui::TLabelStyle&)>;
  const TStep nothing = [](ui::TLabelStyle&) {};
  // The shade has to be freed first, because a colour set while white is forced is ignored. The
  // style ends up free, with red (0x0000FF, as the low byte is the red one) as its kept colour.
  const TStep keepRed = [](ui::TLabelStyle& s) {
    s.SetAShadeLTSet(false);
    s.SetAShadeLeftTop(0x0000FF);
  };
  // The rows hold the rules for firing. Offsets count only for A3dShadowed, and the upper-left
  // shade does not count for that style. Forcing white fires whenever the kept colour is not
  // white, even if white was forced already: with red kept, a second SetAShadeLTSet(true) fires
  // again, with white kept the first does not. Freeing the shade does not fire, even with red
  // kept. Assign fires even when the assigned style equals the current one.
  const struct {
    const char* name;
    TStep prepare;
    TStep act;
    bool fires;
  } cases[] = {
      {"angle changed", nothing, [](ui::TLabelStyle& s) { s.SetAngle(30); }, true},
      {"angle set to its value", nothing, [](ui::TLabelStyle& s) { s.SetAngle(0); }, false},
      {"angle 400 from 30", [](ui::TLabelStyle& s) { s.SetAngle(30); },
       [](ui::TLabelStyle& s) { s.SetAngle(400); }, true},
      {"3D style", nothing, [](ui::TLabelStyle& s) { s.SetAStyle3D(A3dResit); }, true},
      {"lower-right shade", nothing, [](ui::TLabelStyle& s) { s.SetAShadeRightBottom(0x00FF00); }, true},
      {"upper-left shade while forced", nothing, [](ui::TLabelStyle& s) { s.SetAShadeLeftTop(0x00FF00); },
       false},
      {"upper-left shade when free", [](ui::TLabelStyle& s) { s.SetAShadeLTSet(false); },
       [](ui::TLabelStyle& s) { s.SetAShadeLeftTop(0x00FF00); }, true},
      {"offset of a raised style", nothing, [](ui::TLabelStyle& s) { s.SetAHShadeOffSet(2); }, false},
      {"horizontal offset of a shadow", [](ui::TLabelStyle& s) { s.SetAStyle3D(A3dShadowed); },
       [](ui::TLabelStyle& s) { s.SetAHShadeOffSet(2); }, true},
      {"vertical offset of a shadow", [](ui::TLabelStyle& s) { s.SetAStyle3D(A3dShadowed); },
       [](ui::TLabelStyle& s) { s.SetAVShadeOffSet(2); }, true},
      {"forcing white over a kept colour", keepRed, [](ui::TLabelStyle& s) { s.SetAShadeLTSet(true); }, true},
      {"forcing white again", [&](ui::TLabelStyle& s) { keepRed(s), s.SetAShadeLTSet(true); },
       [](ui::TLabelStyle& s) { s.SetAShadeLTSet(true); }, true},
      {"forcing white over white", [](ui::TLabelStyle& s) { s.SetAShadeLTSet(false); },
       [](ui::TLabelStyle& s) { s.SetAShadeLTSet(true); }, false},
      {"forcing white on a shadow", [&](ui::TLabelStyle& s) { keepRed(s), s.SetAStyle3D(A3dShadowed); },
       [](ui::TLabelStyle& s) { s.SetAShadeLTSet(true); }, false},
      {"freeing the upper-left shade", [&](ui::TLabelStyle& s) { keepRed(s), s.SetAShadeLTSet(true); },
       [](ui::TLabelStyle& s) { s.SetAShadeLTSet(false); }, false},
      {"assigning a style", nothing, [](ui::TLabelStyle& s) { s.Assign(ui::TLabelStyle()); }, true},
  };
  for (const auto& c : cases) {
    ui::TLabelStyle style;
    c.prepare(style);
    bool fired = false;
    // The handler is attached after prepare, so that the changes made there are not counted. The
    // flag shows that OnChange ran, not how often.
    style.OnChange = [&] { fired = true; };
    c.act(style);
    EXPECT_EQ(fired, c.fires) << c.name;
  }
}

// While white is forced the getter reports white, and the style's own colour waits underneath
// until the force is lifted.
TEST(LabelStyleTest, ForcedWhiteKeepsTheUpperLeftColourForLater) {
  ui::TLabelStyle style;
  EXPECT_TRUE(style.AShadeLTSet());
  EXPECT_EQ(style.AShadeLeftTop(), 0xFFFFFF);
  // Lifting the force on a fresh style still gives white, as that is also the kept colour it
  // starts with.
  style.SetAShadeLTSet(false);
  EXPECT_EQ(style.AShadeLeftTop(), 0xFFFFFF);
  style.SetAShadeLeftTop(0x0000FF);
  style.SetAShadeLTSet(true);
  EXPECT_EQ(style.AShadeLeftTop(), 0xFFFFFF);
  // This green is dropped, not kept for later: once the shade is freed below, the red set before
  // comes back.
  style.SetAShadeLeftTop(0x00FF00);
  EXPECT_EQ(style.AShadeLeftTop(), 0xFFFFFF);
  // Forcing twice does not lose the kept colour.
  style.SetAShadeLTSet(true);
  style.SetAShadeLTSet(false);
  EXPECT_EQ(style.AShadeLeftTop(), 0x0000FF);

  // The freed shade and its red differ from a new style's values, so they prove the copying. The
  // other four values were never set here and are the defaults.
  ui::TLabelStyle copy;
  copy.Assign(style);
  EXPECT_FALSE(copy.AShadeLTSet());
  EXPECT_EQ(copy.AShadeLeftTop(), 0x0000FF);
  EXPECT_EQ(copy.AStyle3D(), A3dRaised);
  EXPECT_EQ(copy.AShadeRightBottom(), 0x808080);
  EXPECT_EQ(copy.AHShadeOffSet(), 5);
  EXPECT_EQ(copy.AVShadeOffSet(), -5);
}

// RGB puts red in the low byte, so kRed equals the 0x0000FF and kYellow the 0x00FFFF that
// RedCaption hands to the label.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGray = RGB(128, 128, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The box starts inside out, so the first red pixel sets all four sides. Without a red pixel it
// stays that way and its middle comes out at 524287.5, far from the 100 the tests expect.
struct TPainted {
  std::set<COLORREF> colors;
  // The box around the pixels in the font's colour.
  int left = 1 << 20;
  int top = 1 << 20;
  int right = -1;
  int bottom = -1;
};

// Paints the caption straight into a bitmap of the label's size, without a window. Only pixels of
// exactly kRed widen the box, so smoothed edges are left out. The label is not const, as painting
// may change its style.
TPainted PaintLabel(ui::TRotate3DLabel& label) {
  TPixelCanvas pixels(label.Width(), label.Height());
  forms::TCanvas canvas(pixels.Dc());
  label.PaintCaption(canvas);
  TPainted painted;
  painted.colors = pixels.Colors();
  for (int y = 0; y < label.Height(); ++y) {
    for (int x = 0; x < label.Width(); ++x) {
      if (pixels.Pixel(x, y) != kRed) continue;
      painted.left = std::min(painted.left, x);
      painted.right = std::max(painted.right, x);
      painted.top = std::min(painted.top, y);
      painted.bottom = std::max(painted.bottom, y);
    }
  }
  return painted;
}

// The numbers serve the checks: a square of 200 puts the middle at 100 both ways, and "HIH" is
// symmetric, so the middle of its box is the middle of the text. The label's own colour is yellow,
// which is expected only when the plate is drawn.
std::unique_ptr<ui::TRotate3DLabel> RedCaption(ui::T3DEffectShort style) {
  auto label = std::make_unique<ui::TRotate3DLabel>(nullptr);
  label->SetBounds(0, 0, 200, 200);
  label->SetAlignment(forms::TAlignment::taCenter);
  label->SetCaption("HIH");
  label->Font().SetHeight(-40);
  label->Font().SetColor(0x0000FF);
  label->SetColor(0x00FFFF);
  label->LabelStyle().SetAStyle3D(style);
  return label;
}

TEST(Rotate3DLabelTest, EachLookDrawsItsShadesAroundTheCaption) {
  const struct {
    ui::T3DEffectShort style;
    bool myTransparent;
    std::set<COLORREF> colors;
  } cases[] = {
      {A3dRaised, true, {kBlack, kWhite, kGray, kRed}},
      {A3dResit, true, {kBlack, kWhite, kGray, kRed}},
      {A3dShadowed, true, {kBlack, kGray, kRed}},
      {A3dNormal, true, {kBlack, kRed}},
      // On its plate the caption is flat, whatever the style said.
      {A3dRaised, false, {kBlack, kYellow, kRed}},
  };
  for (const auto& c : cases) {
    auto label = RedCaption(c.style);
    label->SetMyTransparent(c.myTransparent);
    const TPainted painted = PaintLabel(*label);
    // Smoothed glyph edges mix colours; only the pure ones tell which shades were drawn.
    std::set<COLORREF> pure;
    // Keeps those of the expected colours that occur, so the comparison fails when one is missing.
    // Other colours do not take part in it.
    for (COLORREF color : painted.colors) {
      if (c.colors.count(color) != 0) pure.insert(color);
    }
    EXPECT_EQ(pure, c.colors) << static_cast<int>(c.style) << " " << c.myTransparent;
    // Centred both ways at angle 0.
    EXPECT_NEAR((painted.left + painted.right) / 2.0, 100, 3) << static_cast<int>(c.style);
    EXPECT_NEAR((painted.top + painted.bottom) / 2.0, 100, 6) << static_cast<int>(c.style);
  }
}

// The mean position of the pixels of one colour.
struct TCentre {
  double x = 0;
  double y = 0;
  int count = 0;
};

TCentre CentreOf(const uitest::TPixelCanvas& pixels, int width, int height, COLORREF color) {
  TCentre centre;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (pixels.Pixel(x, y) != color) continue;
      centre.x += x;
      centre.y += y;
      ++centre.count;
    }
  }
  // Avoids dividing by zero when no pixel has the colour.
  if (centre.count > 0) {
    centre.x /= centre.count;
    centre.y /= centre.count;
  }
  return centre;
}

// The light falls from the upper left: a raised caption is lit there (white) and shaded below on
// the right (grey); a sunken one the other way round. The colours alone are the same for both.
TEST(Rotate3DLabelTest, RaisedAndSunkenCaptionsAreLitFromOppositeSides) {
  // The mean positions of the two shades are compared because both styles draw the same set of
  // colours.
  const struct {
    ui::T3DEffectShort style;
    // -1: the white shade lies left of and above the grey one; +1: right of and below it.
    int whiteSide;
  } cases[] = {{A3dRaised, -1}, {A3dResit, +1}};
  for (const auto& c : cases) {
    auto label = RedCaption(c.style);
    TPixelCanvas pixels(label->Width(), label->Height());
    forms::TCanvas canvas(pixels.Dc());
    label->PaintCaption(canvas);
    const TCentre white = CentreOf(pixels, label->Width(), label->Height(), kWhite);
    const TCentre gray = CentreOf(pixels, label->Width(), label->Height(), kGray);
    // A missing colour would have its centre at (0, 0) and could pass the comparison by chance, so
    // the test stops here.
    ASSERT_GT(white.count, 0) << static_cast<int>(c.style);
    ASSERT_GT(gray.count, 0) << static_cast<int>(c.style);
    // The sign turns both styles into one check. For a raised caption with white at 98 and grey at
    // 101, -1 * (98 - 101) gives 3, which passes. It works the same for y, which grows downwards.
    EXPECT_GT(c.whiteSide * (white.x - gray.x), 0.5) << static_cast<int>(c.style);
    EXPECT_GT(c.whiteSide * (white.y - gray.y), 0.5) << static_cast<int>(c.style);
  }
}

// Showing the plate overwrites the style itself with A3dNormal, so going back to transparent does
// not bring the raised look back.
TEST(Rotate3DLabelTest, APlateMakesTheCaptionFlatForGood) {
  auto label = RedCaption(A3dRaised);
  label->SetMyTransparent(false);
  // Painted only for what it does to the label; the result is not needed.
  PaintLabel(*label);
  EXPECT_EQ(label->LabelStyle().AStyle3D(), A3dNormal);
  label->SetMyTransparent(true);
  const TPainted painted = PaintLabel(*label);
  EXPECT_EQ(label->LabelStyle().AStyle3D(), A3dNormal);
  EXPECT_EQ(painted.colors.count(kWhite), 0U);
}

// Six letters make a caption much wider than it is tall, so the turn shows in the proportions of
// the red box. AngleCos and AngleSin are read after a paint in both positions.
TEST(Rotate3DLabelTest, AQuarterTurnStandsTheCaptionUp) {
  auto label = RedCaption(A3dNormal);
  label->SetCaption("HHHHHH");
  const TPainted flat = PaintLabel(*label);
  EXPECT_DOUBLE_EQ(label->AngleCos(), 1.0);
  EXPECT_DOUBLE_EQ(label->AngleSin(), 0.0);
  EXPECT_GT(flat.right - flat.left, 2 * (flat.bottom - flat.top));
  label->LabelStyle().SetAngle(90);
  const TPainted upright = PaintLabel(*label);
  // The cosine of 90 degrees computed in doubles is a tiny number and not exactly 0, so it needs
  // an absolute tolerance.
  EXPECT_NEAR(label->AngleCos(), 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(label->AngleSin(), 1.0);
  EXPECT_GT(upright.bottom - upright.top, 2 * (upright.right - upright.left));
  EXPECT_NEAR((upright.top + upright.bottom) / 2.0, 100, 6);
  EXPECT_NEAR((upright.left + upright.right) / 2.0, 100, 6);
}

}  // namespace
