/*
 * Builds modal message and input dialogs at run time from ordinary forms and controls. The message
 * functions all end in MessageDlgCaption(), which measures the text, places icon, label and
 * buttons around it, and returns the result of the button pressed. InputQuery() lays out its own
 * form with an edit field but shares the form, button and measuring helpers. The font is set when
 * the form is created, because measuring uses it before any control is placed.
 */
#include "forms/MessageDialogs.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/Unicode.h"
#include "forms/Application.h"
#include "forms/Button.h"
#include "forms/Canvas.h"
#include "forms/Edit.h"
#include "forms/Label.h"
#include "forms/PaintBox.h"
#include "forms/Screen.h"

namespace forms {

namespace {
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonSpacing = 8;

struct TDialogButton {
  TMsgDlgBtn button;
  const char* caption;
  TModalResult result;
};
// The row order is the order of the buttons from left to right, whatever order the caller names
// them in.
constexpr TDialogButton kButtons[] = {
    {mbYes, "&Yes", mrYes},          {mbNo, "&No", mrNo},          {mbOK, "OK", mrOk},
    {mbCancel, "Cancel", mrCancel},  {mbAbort, "&Abort", mrAbort}, {mbRetry, "&Retry", mrRetry},
    {mbIgnore, "&Ignore", mrIgnore},
};

LPCWSTR IconOf(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning:
      return IDI_WARNING;
    case TMsgDlgType::mtError:
      return IDI_ERROR;
    case TMsgDlgType::mtInformation:
      return IDI_INFORMATION;
    case TMsgDlgType::mtConfirmation:
      return IDI_QUESTION;
    default:
      // No icon: the text then starts at the left margin.
      return nullptr;
  }
}

const char* CaptionOf(TMsgDlgType type) {
  // Indexed by the value of TMsgDlgType, so the order must follow that enumeration.
  const char* captions[] = {"Warning", "Error", "Information", "Confirm", ""};
  return captions[static_cast<int>(type)];
}

// The dialog font of the system, so that message texts in any script render.
void UseMessageFont(TFont& font) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  // On failure the form keeps the font it has.
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0) == FALSE) return;
  std::wstring face(metrics.lfMessageFont.lfFaceName);
  font.SetName(base::Narrow(face));
  font.SetHeight(metrics.lfMessageFont.lfHeight);
  font.SetCharset(DEFAULT_CHARSET);
}

std::unique_ptr<TForm> NewDialogForm(const std::string& caption) {
  // The form has no owner, so the unique_ptr alone destroys it, also when an exception passes
  // through.
  auto form = std::make_unique<TForm>(nullptr);
  form->SetBorderStyle(TFormBorderStyle::bsDialog);
  form->SetBorderIcons(1U << biSystemMenu);
  form->SetPosition(TPosition::poScreenCenter);
  form->SetCaption(caption);
  UseMessageFont(form->Font());
  return form;
}

TButton* AddButton(TForm& form, const std::string& caption, TModalResult result, int left, int top) {
  auto* button = new TButton(&form);
  button->SetParent(&form);
  button->SetCaption(caption);
  button->SetModalResult(result);
  button->SetBounds(left, top, kButtonWidth, kButtonHeight);
  return button;
}

TPoint MeasureText(const TFont& font, const std::string& text, int maxWidth) {
  TScreenDC screen;
  TCanvas canvas(screen.Get());
  canvas.Font().Assign(font);
  TRect rect{0, 0, maxWidth, 0};
  // An empty text is measured as a blank, which gives it the height of one line. DT_NOPREFIX
  // counts each & as a visible character, as the message label draws it.
  canvas.TextRect(rect, text.empty() ? std::string(" ") : text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  // The measured box ends at the last glyph's advance; a glyph that overhangs it (the Cyrillic
  // letters of some system fonts do) would be cut by a label of exactly that width.
  constexpr int kOverhang = 4;
  return TPoint{rect.Width() + kOverhang, rect.Height()};
}
}  // namespace

TModalResult MessageDlgCaption(const std::string& caption, const std::string& text, TMsgDlgType type,
                               TMsgDlgButtons buttons) {
  std::unique_ptr<TForm> form = NewDialogForm(caption);
  const LPCWSTR iconName = IconOf(type);
  // With an icon the text starts at 12 + 32 + 12 = 56, without one at 12.
  const int textLeft = kMargin + (iconName != nullptr ? kIconSize + kMargin : 0);
  // Long texts wrap at half the screen width, but at no less than 200 pixels.
  const TPoint textSize = MeasureText(form->Font(), text, std::max(200, Screen().Width() / 2));

  if (iconName != nullptr) {
    auto* icon = new TPaintBox(form.get());
    icon->SetName("Image");
    icon->SetParent(form.get());
    icon->SetBounds(kMargin, kMargin, kIconSize, kIconSize);
    // Icons loaded without a module are shared by the system and must not be destroyed.
    HICON handle = LoadIconW(nullptr, iconName);
    icon->OnPaint = [icon, handle](base::TPersistent*) {
      DrawIconEx(icon->Canvas()->Handle(), 0, 0, handle, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
    };
  }
  auto* message = new TLabel(form.get());
  message->SetName("Message");
  message->SetParent(form.get());
  message->SetShowAccelChar(false);
  // AutoSize goes off before the bounds and caption are set; otherwise the label would replace the
  // measured size with its own.
  message->SetAutoSize(false);
  message->SetWordWrap(true);
  // A text lower than the icon is centred beside it: height 13 gives a top of 12 + 9 = 21. A
  // taller one starts at the margin.
  message->SetBounds(textLeft, kMargin + std::max(0, (kIconSize - textSize.Y) / 2), textSize.X, textSize.Y);
  message->SetCaption(text);

  std::vector<const TDialogButton*> chosen;
  for (const TDialogButton& candidate : kButtons) {
    // The value of a button is its bit number in the set.
    if ((buttons & (1U << candidate.button)) != 0) chosen.push_back(&candidate);
  }
  // A dialog without buttons could not be answered, so an empty set gets OK. The index holds only
  // while mbOK equals the position of its row.
  if (chosen.empty()) chosen.push_back(&kButtons[mbOK]);
  const int buttonsWidth =
      static_cast<int>(chosen.size()) * kButtonWidth + (static_cast<int>(chosen.size()) - 1) * kButtonSpacing;
  // The wider of text row and button row decides. With an icon, a text 100 wide needs 168, two
  // buttons need 158 + 24 = 182, so the form is 182 wide and the buttons start at 12.
  const int contentWidth = std::max(textLeft + textSize.X + kMargin, buttonsWidth + 2 * kMargin);
  const int buttonTop = kMargin + std::max(kIconSize, textSize.Y) + kMargin + 4;
  form->SetClientWidth(contentWidth);
  form->SetClientHeight(buttonTop + kButtonHeight + kMargin);

  int left = (contentWidth - buttonsWidth) / 2;
  TButton* first = nullptr;
  for (const TDialogButton* choice : chosen) {
    TButton* button = AddButton(*form, choice->caption, choice->result, left, buttonTop);
    if (first == nullptr) {
      first = button;
      // The leftmost button answers Enter and, further down, gets the focus.
      button->SetDefault(true);
    }
    // Escape goes to Cancel or No; a lone button takes it whatever its result.
    if (choice->result == mrCancel || choice->result == mrNo || chosen.size() == 1) button->SetCancel(true);
    left += kButtonWidth + kButtonSpacing;
  }
  form->SetActiveControl(first);
  return form->ShowModal();
}

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  return MessageDlgCaption(CaptionOf(type), text, type, buttons);
}

void ShowMessage(const std::string& text) {
  // The one button leaves nothing to decide, so the result is dropped.
  MessageDlgCaption(Application().Title(), text, TMsgDlgType::mtCustom, MsgButtons({mbOK}));
}

void ShowErrorBox(const std::string& text) {
  MessageDlgCaption(Application().Title(), text, TMsgDlgType::mtError, MsgButtons({mbOK}));
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  std::unique_ptr<TForm> form = NewDialogForm(caption);
  constexpr int kEditWidth = 260;
  const TPoint promptSize = MeasureText(form->Font(), prompt, kEditWidth);
  auto* label = new TLabel(form.get());
  label->SetName("Prompt");
  label->SetParent(form.get());
  label->SetAutoSize(false);
  label->SetWordWrap(true);
  label->SetBounds(kMargin, kMargin, kEditWidth, promptSize.Y);
  label->SetCaption(prompt);
  auto* edit = new TEdit(form.get());
  edit->SetName("Edit");
  edit->SetParent(form.get());
  edit->SetBounds(kMargin, kMargin + promptSize.Y + 6, kEditWidth, 21);
  edit->SetText(value);
  const int buttonTop = edit->Top() + edit->Height() + kMargin + 4;
  // Aligns the buttons with the right edge of the edit: they start at 114 and 197, and the second
  // ends at 272 = 12 + 260.
  const int buttonsLeft = kMargin + kEditWidth - 2 * kButtonWidth - kButtonSpacing;
  TButton* ok = AddButton(*form, "OK", mrOk, buttonsLeft, buttonTop);
  ok->SetDefault(true);
  AddButton(*form, "Cancel", mrCancel, buttonsLeft + kButtonWidth + kButtonSpacing, buttonTop)
      ->SetCancel(true);
  form->SetClientWidth(kEditWidth + 2 * kMargin);
  form->SetClientHeight(buttonTop + kButtonHeight + kMargin);
  form->SetActiveControl(edit);
  // Selects the whole initial text, so that typing replaces it.
  SendMessageW(edit->Handle(), EM_SETSEL, 0, -1);
  // Any result but OK, such as closing the form, leaves value untouched.
  if (form->ShowModal() != mrOk) return false;
  value = edit->Text();
  return true;
}

}  // namespace forms
