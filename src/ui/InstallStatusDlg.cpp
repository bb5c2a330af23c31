/*
 * Shows a small captionless window with the installer's current status message. Component calls
 * push and pop messages on a stack, so that ending an inner step brings back the message of the
 * step around it. The window is created at the first message shown, then resized and centred
 * horizontally for each text, and hidden rather than destroyed when the stack runs empty. A
 * component with a dialog manager leaves status calls alone.
 */
#include "ui/InstallStatusDlg.h"

#include "base/ClassBuilder.h"
#include "base/Exceptions.h"
#include "base/MessageLoopHook.h"
#include "base/ProjectReader.h"
#include "base/Rounding.h"
#include "forms/Application.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/Panel.h"
#include "forms/Screen.h"
#include "model/Installer.h"
#include "model/Parameters.h"
#include "ui/DialogLayouts.h"
#include "ui/DialogPictures.h"
#include "ui/FormRegistries.h"

namespace ui {

namespace {
// A control that is absent and one of another class end in the same exception, so the pointers
// taken from here are never null.
template <class T>
T* Find(const forms::TForm& form, std::string_view name) {
  auto* control = dynamic_cast<T*>(form.FindComponent(name));
  if (control == nullptr) {
    throw base::Exception("The layout of %s has no control %s", {form.ClassName(), std::string(name)});
  }
  return control;
}
}  // namespace

TInstallStatusForm::TInstallStatusForm(base::TComponent* owner) : forms::TForm(owner) {
  // The layout must be read first, since it creates the controls looked up below.
  base::ReadRootComponent(kInstallStatusFormLayout, *this);
  pnlBack = Find<forms::TPanel>(*this, "pnlBack");
  Image1 = Find<forms::TImage>(*this, "Image1");
  pnlMessage = Find<forms::TPanel>(*this, "pnlMessage");
  lblMessage = Find<forms::TLabel>(*this, "lblMessage");
  Image1->Picture().SetData(StatusPicture());
}

const base::TClassInfo& TInstallStatusForm::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TInstallStatusForm>("TInstallStatusForm", &forms::TForm::StaticClassInfo())
          .Creatable()
          .Build();
  return info;
}

TInstallStatusDlg::TInstallStatusDlg(base::TComponent* owner) : TCustomBaseInstallDlg(owner) {}

TInstallStatusDlg::~TInstallStatusDlg() {
  // The form's owner is the application, not this component, so it is deleted here to keep it from
  // outliving its component. Deleting null does nothing when no message was ever shown.
  delete Dialog();
}

const base::TClassInfo& TInstallStatusDlg::StaticClassInfo() {
  using C = TInstallStatusDlg;
  static const base::TClassInfo info =
      base::TClassBuilder<C>("TInstallStatusDlg", &TCustomBaseInstallDlg::StaticClassInfo())
          .Boolean("AutoSetFont", &C::AutoSetFont, &C::SetAutoSetFont, true)
          .Boolean("AutoTranslate", &C::AutoTranslate, &C::SetAutoTranslate, true)
          .Boolean("OverrideMainTranslator", &C::OverrideMainTranslator, &C::SetOverrideMainTranslator, false)
          .Object("ThemeBitmap", static_cast<forms::TBitmap& (C::*)()>(&C::ThemeBitmap))
          .Enumeration("TranslateIntoLanguage", VornLanguageInfo(), &C::TranslateIntoLanguage,
                       &C::SetTranslateIntoLanguage, static_cast<int>(TVornLanguage::vlUser))
          .Creatable()
          .Build();
  return info;
}

TInstallStatusForm* TInstallStatusDlg::StatusForm() const {
  return dynamic_cast<TInstallStatusForm*>(Dialog());
}

void TInstallStatusDlg::HandleComponentCall(model::TInstallContainer* container, int32_t callCode,
                                            base::TPersistent* po) {
  TCustomBaseInstallDlg::HandleComponentCall(container, callCode, po);
  if (DialogManager() != nullptr) return;
  if (callCode == model::ccPushStatus) {
    if (po == nullptr) throw base::IException("%s got a nil PO parameter", {Name()});
    const auto* message = dynamic_cast<const model::TMessageParameter*>(po);
    if (message == nullptr) {
      throw base::IException("The PO object passed to %s is not a TMessageParameter object", {Name()});
    }
    // The stack keeps the untranslated message, so one that returns after a pop can be translated
    // afresh.
    currentMessage_ = message->Message;
    messageStack_.push_back(currentMessage_);
    ShowStatusMessage();
  } else if (callCode == model::ccPopStatus) {
    // A pop without a matching push is ignored.
    if (messageStack_.empty()) return;
    // After pushes of A and B, the first pop shows A again and the second empties the stack and
    // hides the window.
    messageStack_.pop_back();
    if (messageStack_.empty()) {
      HideStatusMessage();
    } else {
      currentMessage_ = messageStack_.back();
      ShowStatusMessage();
    }
  }
}

void TInstallStatusDlg::ShowStatusMessage() {
  // The message is already on the stack by now, so pushes and pops stay balanced in an unattended
  // run although no window is made.
  if (model::InstallerUnattended()) return;
  TInstallStatusForm* form = StatusForm();
  if (form == nullptr) {
    // The cast holds only while FormClass() names TInstallStatusForm or a class derived from it.
    form = static_cast<TInstallStatusForm*>(CreateRegisteredForm(FormClass(), &forms::Application()));
    // The form is stored before AssignDialogProperties runs, so that code reading Dialog() finds
    // it.
    SetDialog(form);
    AssignDialogProperties();
    // Centred once; afterwards only the width and the left edge follow the text.
    form->SetPosition(forms::TPosition::poDesigned);
    form->SetTop(static_cast<int>(base::RoundToInt64(forms::Screen().Height() / 2.0 - form->Height() / 2.0)));
  }
  forms::TLabel& label = *form->lblMessage;
  // With an alignment set, the parent would place the label and override the Top computed below.
  // Without word wrap the message widens the label instead of breaking into lines.
  label.SetAlign(forms::TAlign::alNone);
  label.SetWordWrap(false);
  label.SetCaption(currentMessage_);
  // Every message arrives in English, so each is translated from the English table, the first
  // one too (making the window translated it already).
  SetCurrentLanguage(TVornLanguage::vlEnglish);
  Translate();
  // Translating can leave the target language as the current one; the reset keeps the next English
  // message from being looked up as if it were already translated.
  SetCurrentLanguage(TVornLanguage::vlEnglish);
  // Switching AutoSize off and on makes the label measure its translated caption before its height
  // and width are used.
  label.SetAutoSize(false);
  label.SetAutoSize(true);
  // The window shows no caption; carrying the text there too lets tools that read windows (screen
  // readers, the UI robot) find it.
  form->SetCaption(label.Caption());
  const int clientHeight = label.Parent()->ClientHeight();
  label.SetTop(static_cast<int>(base::RoundToInt64(clientHeight / 2.0 - label.Height() / 2.0)));
  // The left offsets and 25 further pixels are added to the text's width. A label 301 wide with
  // offsets 2, 80 and 10 gives 418, and on a screen 1024 wide the left edge becomes 512 - 209 =
  // 303.
  const int width = label.Width() + form->pnlBack->Left() + form->pnlMessage->Left() + label.Left() + 25;
  const int left = static_cast<int>(base::RoundToInt64(forms::Screen().Width() / 2.0 - width / 2.0));
  form->SetBounds(left, form->Top(), width, form->Height());
  form->Show();
  // Repaint draws at once and ProcessMessages handles what is waiting, so the text appears even if
  // the caller goes on working without returning to the message loop.
  form->Repaint();
  base::ProcessMessages();
}

void TInstallStatusDlg::HideStatusMessage() {
  // There is no form if every message so far came in an unattended run. A hidden form is kept and
  // reused by the next message.
  if (TInstallStatusForm* form = StatusForm()) form->Hide();
  base::ProcessMessages();
}

}  // namespace ui
