#include <gtest/gtest.h>

#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/Panel.h"

namespace {

using forms::TAlign;
using forms::TPanel;
using forms::TRect;

TPanel* NewPanel(forms::TWinControl* parent, TAlign align, int width, int height) {
  auto* panel = new TPanel(parent);
  panel->SetParent(parent);
  panel->SetBounds(0, 0, width, height);
  panel->SetAlign(align);
  return panel;
}

// The layout of a wizard page: a panel filling a 470 x 368 client area holds a 136-pixel left
// panel, a 52-pixel bottom panel and a client panel; every panel has its default raised bevel.
TEST(AlignLayoutTest, WizardPageLayoutGivesExactPixels) {
  forms::TForm form(nullptr);
  form.SetBorderStyle(forms::TFormBorderStyle::bsDialog);
  form.SetClientWidth(470);
  form.SetClientHeight(368);
  ASSERT_EQ(form.ClientWidth(), 470);
  ASSERT_EQ(form.ClientHeight(), 368);
  TPanel* back = NewPanel(&form, TAlign::alClient, 10, 10);
  TPanel* left = NewPanel(back, TAlign::alLeft, 136, 10);
  TPanel* bottom = NewPanel(back, TAlign::alBottom, 10, 52);
  TPanel* client = NewPanel(back, TAlign::alClient, 10, 10);
  client->SetBorderWidth(8);
  EXPECT_EQ(back->BoundsRect(), (TRect{0, 0, 470, 368}));
  // Bottom comes before left: the bottom panel spans the whole width inside the bevel.
  EXPECT_EQ(bottom->BoundsRect(), (TRect{1, 315, 469, 367}));
  EXPECT_EQ(left->BoundsRect(), (TRect{1, 1, 137, 315}));
  EXPECT_EQ(client->BoundsRect(), (TRect{137, 1, 469, 315}));

  // A top-aligned control inside the client panel starts inside its bevel and border.
  TPanel* text = NewPanel(client, TAlign::alTop, 10, 20);
  EXPECT_EQ(text->BoundsRect(), (TRect{9, 9, 323, 29}));
}

TEST(AlignLayoutTest, EdgesTakeTurnsTopBottomLeftRightThenClient) {
  forms::TForm form(nullptr);
  form.SetBorderStyle(forms::TFormBorderStyle::bsNone);
  form.SetBounds(0, 0, 300, 200);
  TPanel* client = NewPanel(&form, TAlign::alClient, 1, 1);
  TPanel* right = NewPanel(&form, TAlign::alRight, 40, 1);
  TPanel* left = NewPanel(&form, TAlign::alLeft, 30, 1);
  TPanel* bottom = NewPanel(&form, TAlign::alBottom, 1, 20);
  TPanel* top = NewPanel(&form, TAlign::alTop, 1, 10);
  EXPECT_EQ(top->BoundsRect(), (TRect{0, 0, 300, 10}));
  EXPECT_EQ(bottom->BoundsRect(), (TRect{0, 180, 300, 200}));
  EXPECT_EQ(left->BoundsRect(), (TRect{0, 10, 30, 180}));
  EXPECT_EQ(right->BoundsRect(), (TRect{260, 10, 300, 180}));
  EXPECT_EQ(client->BoundsRect(), (TRect{30, 10, 260, 180}));

  // Hiding a control gives its room to the others; resizing the parent lays out again.
  top->Hide();
  EXPECT_EQ(left->BoundsRect(), (TRect{0, 0, 30, 180}));
  form.SetBounds(0, 0, 400, 100);
  EXPECT_EQ(right->BoundsRect(), (TRect{360, 0, 400, 80}));
  EXPECT_EQ(client->BoundsRect(), (TRect{30, 0, 360, 80}));
}

TEST(AlignLayoutTest, SameEdgeControlsStackInTheOrderOfTheirPositions) {
  forms::TForm form(nullptr);
  form.SetBorderStyle(forms::TFormBorderStyle::bsNone);
  form.SetBounds(0, 0, 100, 100);
  form.DisableAlign();
  TPanel* second = NewPanel(&form, TAlign::alTop, 1, 15);
  second->SetTop(50);
  TPanel* first = NewPanel(&form, TAlign::alTop, 1, 10);
  first->SetTop(5);
  TPanel* low = NewPanel(&form, TAlign::alBottom, 1, 7);
  low->SetTop(90);
  TPanel* high = NewPanel(&form, TAlign::alBottom, 1, 9);
  high->SetTop(10);
  form.EnableAlign();
  EXPECT_EQ(first->BoundsRect(), (TRect{0, 0, 100, 10}));
  EXPECT_EQ(second->BoundsRect(), (TRect{0, 10, 100, 25}));
  EXPECT_EQ(low->BoundsRect(), (TRect{0, 93, 100, 100}));
  EXPECT_EQ(high->BoundsRect(), (TRect{0, 84, 100, 93}));
}

TEST(AlignLayoutTest, SingleBorderAndBevelsNarrowTheClientArea) {
  forms::TForm form(nullptr);
  form.SetBorderStyle(forms::TFormBorderStyle::bsNone);
  form.SetBounds(0, 0, 200, 200);
  TPanel* outer = NewPanel(&form, TAlign::alClient, 1, 1);
  outer->SetBorderStyle(forms::TBorderStyle::bsSingle);  // a 2-pixel sunken edge
  outer->SetBevelInner(forms::TBevelCut::bvLowered);
  outer->SetBevelWidth(2);
  outer->SetBorderWidth(3);
  TPanel* inner = NewPanel(outer, TAlign::alClient, 1, 1);
  // 200 - 2 * 2 (edge) = 196 client; minus 2 * (3 border + 2 outer bevel + 2 inner bevel).
  EXPECT_EQ(outer->ClientWidth(), 196);
  EXPECT_EQ(inner->BoundsRect(), (TRect{7, 7, 189, 189}));
  outer->SetBevelOuter(forms::TBevelCut::bvNone);
  EXPECT_EQ(inner->BoundsRect(), (TRect{5, 5, 191, 191}));
}

}  // namespace
