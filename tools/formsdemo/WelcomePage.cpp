/*
 * Builds the welcome page entirely in its constructor. One panel fills the form and holds three
 * others: the picture on the left, the buttons at the bottom and the texts in the space that
 * remains. The buttons get no click handlers here; the program that creates the page attaches them
 * through the button members.
 */
#include "formsdemo/WelcomePage.h"

#include "forms/MessageDialogs.h"
#include "formsdemo/DemoPicture.h"

namespace formsdemo {

namespace {
// The form is passed as the owner and the parent only decides where the control appears, so
// nothing here is deleted by hand. As the form is found through the parent, a panel must be in
// place before its children are added.
template <class C>
C* Add(forms::TWinControl* parent, const char* name) {
  auto* control = new C(parent->ParentForm());
  control->SetName(name);
  control->SetParent(parent);
  return control;
}
}  // namespace

TWelcomePage::TWelcomePage(base::TComponent* owner) : forms::TForm(owner) {
  SetName("WelcomeForm");
  SetCaption("Добро пожаловать");
  SetBorderStyle(forms::TFormBorderStyle::bsDialog);
  SetBorderIcons(1U << forms::biSystemMenu);
  SetPosition(forms::TPosition::poScreenCenter);
  Font().SetName("Arial");
  Font().SetHeight(-11);
  Font().SetCharset(RUSSIAN_CHARSET);
  Font().SetColor(forms::clBlack);
  SetClientWidth(470);
  SetClientHeight(368);

  auto* back = Add<forms::TPanel>(this, "pnlBack");
  back->SetAlign(forms::TAlign::alClient);

  auto* left = Add<forms::TPanel>(back, "pnlLeft");
  left->SetWidth(136);
  left->SetAlign(forms::TAlign::alLeft);
  auto* picture = Add<forms::TImage>(left, "ThemeBitmap");
  picture->SetAlign(forms::TAlign::alClient);
  picture->SetCenter(true);
  picture->Picture().SetData(MakeSidePicture(117, 290));

  auto* bottom = Add<forms::TPanel>(back, "pnlBottom");
  bottom->SetHeight(52);
  bottom->SetAlign(forms::TAlign::alBottom);
  auto* line = Add<forms::TBevel>(bottom, "Bevel1");
  line->SetHeight(9);
  line->SetAlign(forms::TAlign::alTop);
  line->SetShape(forms::TBevelShape::bsTopLine);
  BackBtn = Add<forms::TBitBtn>(bottom, "BackBtn");
  BackBtn->SetBounds(208, 11, 75, 33);
  BackBtn->SetCaption("< Назад");
  BackBtn->SetEnabled(false);
  ProceedBtn = Add<forms::TBitBtn>(bottom, "ProceedBtn");
  ProceedBtn->SetBounds(288, 11, 75, 33);
  ProceedBtn->SetCaption("Далее >");
  ProceedBtn->SetDefault(true);
  ProceedBtn->SetModalResult(forms::mrOk);
  CancelBtn = Add<forms::TBitBtn>(bottom, "CancelBtn");
  CancelBtn->SetBounds(368, 11, 89, 33);
  CancelBtn->SetCaption("Отмена");
  CancelBtn->SetCancel(true);

  auto* client = Add<forms::TPanel>(back, "pnlClient");
  client->SetBorderWidth(8);
  client->SetAlign(forms::TAlign::alClient);
  // Added from the bottom up: a top-aligned control goes above those already there when its
  // top is smaller, so each new text is placed below the previous ones.
  AddText(client, "Label1", "Эта программа установит программное обеспечение на ваш компьютер.", 0);
  // An empty label of fixed height serves as the gap between two paragraphs.
  AddText(client, "Spacer1", "", 14);
  AddText(client, "Label2",
          "Настоятельно рекомендуется закрыть все программы Windows перед запуском установки. Если "
          "нужно закрыть какие-либо программы, нажмите «Отмена», чтобы выйти из установки, и "
          "закройте их.",
          0);
  AddText(client, "Spacer2", "", 14);
  AddText(client, "Label3", "Нажмите «Далее», чтобы продолжить установку.", 0);
  // Can only come after the button has been created.
  SetActiveControl(ProceedBtn);
}

// A height of 0 lets the label size itself to its wrapped text; a greater one fixes it.
forms::TLabel* TWelcomePage::AddText(forms::TPanel* panel, const char* name, const char* text, int height) {
  auto* label = Add<forms::TLabel>(panel, name);
  // Set before the alignment, so that the label is already below the others when it is lined up;
  // 10000 is far beyond the page's height of 368.
  label->SetTop(10000);
  label->SetWordWrap(true);
  label->SetAlign(forms::TAlign::alTop);
  label->SetCaption(text);
  if (height > 0) {
    // Sizing must be off before the height is set, or the label could fit itself to its empty
    // caption again.
    label->SetAutoSize(false);
    label->SetHeight(height);
  }
  return label;
}

}  // namespace formsdemo
