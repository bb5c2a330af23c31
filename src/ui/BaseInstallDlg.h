#pragma once

#include <cstdint>

#include "base/NotifyEvent.h"
#include "forms/Bitmap.h"
#include "model/InstallContainer.h"
#include "ui/DialogTypes.h"
#include "ui/FormTranslation.h"

namespace forms {
class TForm;
class TPicture;
}  // namespace forms

namespace ui {

class TDialogManager;
struct TFormEntry;

// A dialog component: a non-visual install object of the setup project that stands for one
// form. It carries the form's translation settings, theme picture, order and placement, and
// binds the form to a dialog manager through DialogManager; without a manager it shows its form
// by itself (Execute) when its own component call arrives.
class TCustomBaseInstallDlg : public model::TInstallObject {
 public:
  explicit TCustomBaseInstallDlg(base::TComponent* owner);
  ~TCustomBaseInstallDlg() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  int32_t RegisteredType() const override { return model::kDialogType; }

  bool AutoSetFont() const { return settings_.autoSetFont; }
  void SetAutoSetFont(bool value) { settings_.autoSetFont = value; }
  bool AutoTranslate() const { return settings_.autoTranslate; }
  void SetAutoTranslate(bool value) { settings_.autoTranslate = value; }
  bool OverrideMainTranslator() const { return settings_.overrideMainTranslator; }
  void SetOverrideMainTranslator(bool value) { settings_.overrideMainTranslator = value; }
  TVornLanguage TranslateIntoLanguage() const { return settings_.translateIntoLanguage; }
  void SetTranslateIntoLanguage(TVornLanguage value) { settings_.translateIntoLanguage = value; }
  const TFormTranslationSettings& TranslationSettings() const { return settings_; }
  // The language of its form's texts after its last Translate.
  TVornLanguage CurrentLanguage() const { return currentLanguage_; }
  void SetCurrentLanguage(TVornLanguage language) { currentLanguage_ = language; }

  // The form while it exists (not owned; it is forgotten when the form is destroyed).
  forms::TForm* Dialog() const { return dialog_; }
  void SetDialog(forms::TForm* dialog);
  TDialogManager* DialogManager() const { return dialogManager_; }
  // Adds the component to the new manager's dialogs, then takes it out of the old one's.
  virtual void SetDialogManager(TDialogManager* manager);

  // The place of the component's page among the pages of its wizard. It hides the install
  // object's Order, which is the component's place among its container's helpers.
  int32_t Order() const { return order_; }
  void SetOrder(int32_t order) { order_ = order; }

  int32_t Height() const { return height_; }
  void SetHeight(int32_t height) { height_ = height; }
  int32_t Width() const { return width_; }
  void SetWidth(int32_t width) { width_ = width; }
  model::TTarvenicDialogPosition Position() const { return position_; }
  void SetPosition(model::TTarvenicDialogPosition position) { position_ = position; }
  int32_t RelativeLeftOffset() const { return relativeLeftOffset_; }
  void SetRelativeLeftOffset(int32_t offset) { relativeLeftOffset_ = offset; }
  int32_t RelativeTopOffset() const { return relativeTopOffset_; }
  void SetRelativeTopOffset(int32_t offset) { relativeTopOffset_ = offset; }

  // The component's own side picture; empty leaves the installer's on its page.
  forms::TBitmap& ThemeBitmap() { return themeBitmap_; }
  const forms::TBitmap& ThemeBitmap() const { return themeBitmap_; }
  // Copies the picture.
  virtual void SetThemeBitmap(const forms::TBitmap& bitmap);

  // Translates the form (nothing without one) with the component's settings, from the language
  // of its last translation; lets no messages run.
  virtual void Translate();
  // Hands the settings to the form and translates it; raises IException without a form.
  virtual void AssignDialogProperties();
  // OnBeforeExecute, ShowDialog, pending messages, OnAfterExecute. A silent abort ends it with
  // false; every other error passes.
  virtual bool Execute();
  // Shows the form modally (true at once when CanShow says no or the installation is
  // unattended); raises EAIUserAbort unless it ends with OK.
  virtual bool ShowDialog();
  // The class of the component's form.
  virtual const base::TClassInfo& FormClass() const = 0;
  virtual bool CanShow() { return true; }

  // The theme picture of a page: the component's own, or the installer's when it has none.
  void AssignThemePicture(forms::TPicture& target) const;

  void ApplyTranslation() override { Translate(); }
  void ContainerRemoved(model::TInstallContainer* container) override;

  base::TNotifyEvent OnAfterExecute;
  base::TNotifyEvent OnBeforeExecute;

 protected:
  void Notification(base::TComponent* component, base::TOperation operation) override;
  // The component's entry in the page or progress registry, made by a concrete component's
  // constructor and withdrawn by the destructor.
  void RegisterAsPage();
  void RegisterAsProgressForm();
  // Looks up the manager of the given type without joining its dialogs.
  void DefaultDialogManager(TManagerType type);
  void StoreDialogManager(TDialogManager* manager) { dialogManager_ = manager; }

 private:
  TFormTranslationSettings settings_;
  TVornLanguage currentLanguage_ = TVornLanguage::vlEnglish;
  forms::TForm* dialog_ = nullptr;
  TDialogManager* dialogManager_ = nullptr;
  int32_t order_ = 0;
  int32_t height_ = 0;
  int32_t width_ = 0;
  model::TTarvenicDialogPosition position_ = model::TTarvenicDialogPosition::vdpCenter;
  int32_t relativeLeftOffset_ = 0;
  int32_t relativeTopOffset_ = 0;
  forms::TBitmap themeBitmap_;
  const TFormEntry* pageEntry_ = nullptr;
  const TFormEntry* progressEntry_ = nullptr;
};

// The published form of a page's dialog component.
class TBaseInstallDlg : public TCustomBaseInstallDlg {
 public:
  explicit TBaseInstallDlg(base::TComponent* owner) : TCustomBaseInstallDlg(owner) {}

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

}  // namespace ui
