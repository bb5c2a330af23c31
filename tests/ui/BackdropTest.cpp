// The backdrop's gradient read back pixel by pixel for every direction, its defaults, copying,
// and the hand-over of the main-backdrop mark; both decoration classes read from project text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/ProjectReader.h"
#include "base/ProjectWriter.h"
#include "forms/Form.h"
#include "ui/Backdrop.h"
#include "ui/DecorationCanvas.h"
#include "ui/Rotate3DLabel.h"

namespace {

using enum ui::TDirection;
using uitest::TPixelCanvas;

// COLORREF keeps red in the low byte, so RGB(255, 0, 0) equals 0x0000FF and RGB(0, 0, 255) equals
// 0xFF0000, the literals the tests hand to the backdrop's setters.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// One expected pixel: a position on the canvas and the exact colour that must be read there, with
// no tolerance.
struct TProbe {
  int x;
  int y;
  COLORREF color;
};

// Up and Left put the start colour at row or column 0, Down and Right the end colour. The mirrored
// names are not parallel: bdHorzOut and bdVertIn have the start colour at both edges, bdHorzIn and
// bdVertOut the end colour. A mirrored half has only 128 stripes for the whole range, so the
// colour moves about two levels a stripe: column 1 of bdVertOut is RGB(2, 0, 253), where column 1
// of bdLeft is RGB(254, 0, 1).
TEST(BackdropTest, EachDirectionLaysTheGradientAsItsTableSays) {
  // Red to blue over 256 pixels: one pixel per stripe, so stripe 128 of a one-way gradient is
  // exactly halfway, and the mirrored kinds reach the second colour at 127 and 128.
  const struct {
    ui::TDirection direction;
    TProbe probes[4];
  } cases[] = {
      {bdUp, {{3, 0, kRed}, {250, 255, kBlue}, {7, 128, RGB(127, 0, 128)}, {7, 127, RGB(128, 0, 127)}}},
      {bdDown, {{3, 0, kBlue}, {250, 255, kRed}, {7, 128, RGB(128, 0, 127)}, {200, 1, RGB(1, 0, 254)}}},
      {bdLeft, {{0, 3, kRed}, {255, 250, kBlue}, {128, 7, RGB(127, 0, 128)}, {1, 200, RGB(254, 0, 1)}}},
      {bdRight, {{0, 3, kBlue}, {255, 250, kRed}, {128, 7, RGB(128, 0, 127)}, {254, 9, RGB(254, 0, 1)}}},
      {bdHorzIn, {{3, 0, kBlue}, {250, 255, kBlue}, {7, 127, kRed}, {9, 128, kRed}}},
      {bdHorzOut, {{3, 0, kRed}, {250, 255, kRed}, {7, 127, kBlue}, {9, 128, kBlue}}},
      {bdVertIn, {{0, 3, kRed}, {255, 250, kRed}, {127, 7, kBlue}, {128, 9, kBlue}}},
      {bdVertOut, {{0, 3, kBlue}, {255, 250, kBlue}, {127, 7, kRed}, {1, 9, RGB(2, 0, 253)}}},
  };
  for (const auto& c : cases) {
    ui::TBackdrop backdrop(nullptr);
    backdrop.SetBounds(0, 0, 256, 256);
    backdrop.SetStartColor(0x0000FF);
    backdrop.SetEndColor(0xFF0000);
    backdrop.SetDirection(c.direction);
    // Green is in neither end colour nor in a blend of them, so a pixel left unpainted fails its
    // probe. The bitmap is declared before the canvas so that the canvas, destroyed first, does
    // not outlive the device context it draws on.
    TPixelCanvas pixels(256, 256, RGB(0, 255, 0));
    forms::TCanvas canvas(pixels.Dc());
    backdrop.PaintGradient(canvas);
    for (const TProbe& probe : c.probes) {
      EXPECT_EQ(pixels.Pixel(probe.x, probe.y), probe.color)
          << ui::DirectionInfo().names[static_cast<size_t>(c.direction)] << " at " << probe.x << ", "
          << probe.y;
    }
  }
}

// Here 256 stripes share 200 rows, so some get no row, yet both ends must keep their pure colours.
// Stripe n begins at n * 200 / 256, rounded: stripe 127 at 99.2, which is row 99, and stripe 128
// at exactly 100.
TEST(BackdropTest, A200PixelUpGradientRunsFromPureRedToPureBlueIn256Stripes) {
  ui::TBackdrop backdrop(nullptr);
  backdrop.SetStartColor(0x0000FF);
  backdrop.SetEndColor(0xFF0000);
  backdrop.SetBounds(0, 0, 40, 200);
  // The bitmap is as tall as the later 512-pixel pass needs; its default black background is what
  // row 200 must still show after the first pass.
  TPixelCanvas pixels(40, 512);
  forms::TCanvas canvas(pixels.Dc());
  backdrop.PaintGradient(canvas);
  EXPECT_EQ(pixels.Pixel(0, 0), kRed);
  EXPECT_EQ(pixels.Pixel(39, 199), kBlue);
  // Stripe 128 begins exactly halfway; below the backdrop nothing is painted.
  EXPECT_EQ(pixels.Pixel(20, 100), RGB(127, 0, 128));
  EXPECT_EQ(pixels.Pixel(20, 99), RGB(128, 0, 127));
  EXPECT_EQ(pixels.Pixel(20, 200), kBlack);

  // Twice 256 pixels high, every one of the 256 stripes is two rows of its own colour.
  backdrop.SetHeight(512);
  backdrop.PaintGradient(canvas);
  int stripes = 0;
  for (int y = 0; y < 512; y += 2) {
    ASSERT_EQ(pixels.Pixel(5, y), pixels.Pixel(5, y + 1)) << y;
    // A stripe is counted when a pair of rows differs from the row above it. Row 0 is tested first
    // because it has no row above.
    if (y == 0 || pixels.Pixel(5, y) != pixels.Pixel(5, y - 1)) ++stripes;
  }
  EXPECT_EQ(stripes, 256);
}

TEST(BackdropTest, DefaultsRunFromBlueAtTheSidesToBlackInTheMiddle) {
  ui::TBackdrop backdrop(nullptr);
  EXPECT_EQ(backdrop.Direction(), bdUp);
  EXPECT_EQ(backdrop.StartColor(), 0xFF0000);
  EXPECT_EQ(backdrop.EndColor(), 0);
  EXPECT_EQ(backdrop.Align(), forms::TAlign::alClient);
  backdrop.SetDirection(bdVertIn);
  backdrop.SetBounds(0, 0, 688, 20);
  TPixelCanvas pixels(688, 20, RGB(0, 255, 0));
  forms::TCanvas canvas(pixels.Dc());
  backdrop.PaintGradient(canvas);
  // The last stripe and its mirror: columns MulDiv(127, 688, 256) up to MulDiv(129, 688, 256).
  const TProbe probes[] = {{0, 0, kBlue},    {687, 19, kBlue},       {341, 5, kBlack},
                           {346, 5, kBlack}, {340, 5, RGB(0, 0, 2)}, {347, 5, RGB(0, 0, 2)},
                           {2, 10, kBlue},   {3, 10, RGB(0, 0, 253)}};
  // The two middle stripes run from 341.3 to 346.7, rounded to columns 341 up to but not including
  // 347. Stripe 0 covers columns 0 to 2, as MulDiv(1, 688, 256) is 3, and column 3 holds the next
  // level, 255 - 2 = 253.
  for (const TProbe& probe : probes) EXPECT_EQ(pixels.Pixel(probe.x, probe.y), probe.color) << probe.x;
}

TEST(BackdropTest, AssignCopiesDirectionColoursAndAlignment) {
  ui::TBackdrop source(nullptr);
  source.SetDirection(bdHorzOut);
  source.SetStartColor(0x123456);
  source.SetEndColor(0x654321);
  source.SetAlign(forms::TAlign::alTop);
  source.SetTag(7);
  ui::TBackdrop copy(nullptr);
  copy.Assign(source);
  EXPECT_EQ(copy.Direction(), bdHorzOut);
  EXPECT_EQ(copy.StartColor(), 0x123456);
  EXPECT_EQ(copy.EndColor(), 0x654321);
  EXPECT_EQ(copy.Align(), forms::TAlign::alTop);
  // The tag stays behind: a tag of -1 claims the main mark, so it is not treated as part of the
  // look.
  EXPECT_EQ(copy.Tag(), 0);
}

// The same hand-over for both kinds of main control.
template <class T>
void CheckMainMarkHandOver(T* (*mainControl)()) {
  // The mark is shared by the whole process, so the check needs a start with no marked control of
  // type T and ends in the same state.
  auto first = std::make_unique<T>(nullptr);
  auto second = std::make_unique<T>(nullptr);
  EXPECT_EQ(mainControl(), nullptr);
  first->SetTag(-1);
  EXPECT_EQ(mainControl(), first.get());
  second->SetTag(-1);
  EXPECT_EQ(mainControl(), second.get());
  // Taking the mark resets the former holder's tag, so no two controls show -1 at once.
  EXPECT_EQ(first->Tag(), 0);
  // Another value on a control that is not the holder changes nothing.
  first->SetTag(3);
  EXPECT_EQ(mainControl(), second.get());
  second->SetTag(2);
  EXPECT_EQ(mainControl(), nullptr);
  // Destroying the holder must clear the mark as well, or the accessor would return a dangling
  // pointer.
  first->SetTag(-1);
  first.reset();
  EXPECT_EQ(mainControl(), nullptr);
  EXPECT_EQ(second->Tag(), 2);
}

TEST(BackdropTest, TagMinusOneHandsTheMainMarkOver) {
  CheckMainMarkHandOver<ui::TBackdrop>(&ui::MainBackdrop);
  CheckMainMarkHandOver<ui::TRotate3DLabel>(&ui::MainProductLabel);
}

TEST(BackdropTest, TheMainWindowDecorationIsReadFromProjectText) {
  const char* text = R"(object Form1: TForm
  Left = 200
  Top = 108
  Width = 696
  Height = 480
  Caption = 'Установка BDE v.5.11'
  object BackDrop: TBackdrop
    Left = 0
    Top = 0
    Width = 688
    Height = 453
    Tag = -1
    Direction = bdVertIn
    object ProductLabel: TRotate3DLabel
      Left = 1
      Top = 1
      Width = 686
      Height = 65
      Tag = -1
      Align = alTop
      Caption = 'Установка BDE v.5.11'
      Font.Height = -24
      LabelStyle.AStyle3D = A3dShadowed
      LabelStyle.AShadeLTSet = False
      LabelStyle.AShadeLeftTop = 255
      LabelStyle.Angle = 15
    end
  end
end
)";
  std::unique_ptr<base::TComponent> form(base::ReadComponents(text, nullptr));
  ui::TBackdrop* backdrop = ui::MainBackdrop();
  ui::TRotate3DLabel* label = ui::MainProductLabel();
  ASSERT_NE(backdrop, nullptr);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(backdrop->Name(), "BackDrop");
  EXPECT_EQ(backdrop->Direction(), bdVertIn);
  EXPECT_EQ(backdrop->Align(), forms::TAlign::alClient);
  EXPECT_EQ(label->Parent(), backdrop);
  EXPECT_EQ(label->Caption(), "Установка BDE v.5.11");
  // The text gives no font name, style or transparency for the label, and no alignment for the
  // backdrop; these expectations check the defaults that reading leaves in place.
  EXPECT_EQ(label->Font().Name(), "Arial");
  EXPECT_TRUE(label->Font().Bold());
  EXPECT_EQ(label->Font().Height(), -24);
  EXPECT_TRUE(label->Transparent());
  EXPECT_FALSE(label->AutoSize());
  EXPECT_EQ(label->Height(), 65);
  EXPECT_EQ(label->LabelStyle().AStyle3D(), ui::T3DEffectShort::A3dShadowed);
  EXPECT_EQ(label->LabelStyle().AShadeLeftTop(), 255);
  EXPECT_EQ(label->LabelStyle().Angle(), 15);

  // Written back and read again, the values survive, the upper-left colour included.
  const std::string written = base::WriteComponents(*form);
  EXPECT_EQ(written.find("Transparent"), std::string::npos) << written;
  // The first tree has to go before the second is read: with both marks cleared, the label found
  // afterwards can only come from the written text.
  form.reset();
  EXPECT_EQ(ui::MainBackdrop(), nullptr);
  EXPECT_EQ(ui::MainProductLabel(), nullptr);
  std::unique_ptr<base::TComponent> again(base::ReadComponents(written, nullptr));
  ASSERT_NE(ui::MainProductLabel(), nullptr);
  EXPECT_EQ(ui::MainProductLabel()->LabelStyle().AShadeLeftTop(), 255);
  // The comparison is with the first written text and not with the literal above, because writing
  // leaves out some properties, Transparent among them.
  EXPECT_EQ(base::WriteComponents(*again), written);
}

}  // namespace
