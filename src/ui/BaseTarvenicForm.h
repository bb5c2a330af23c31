#pragma once

#include <string>
#include <string_view>

#include "base/Exceptions.h"
#include "forms/Form.h"
#include "ui/FormTranslation.h"

namespace model {
class TInstallContainer;
}

namespace ui {

// The base of every install form: a form that translates itself through the main translator
// with the settings its dialog component hands it (AssignDialogProperties), none of them
// published. Its layout may be object text read into the form itself.
class TBaseTarvenicForm : public forms::TForm {
 public:
  explicit TBaseTarvenicForm(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  bool AutoSetFont() const { return settings_.autoSetFont; }
  void SetAutoSetFont(bool value) { settings_.autoSetFont = value; }
  bool AutoTranslate() const { return settings_.autoTranslate; }
  void SetAutoTranslate(bool value) { settings_.autoTranslate = value; }
  bool OverrideMainTranslator() const { return settings_.overrideMainTranslator; }
  void SetOverrideMainTranslator(bool value) { settings_.overrideMainTranslator = value; }
  TVornLanguage TranslateIntoLanguage() const { return settings_.translateIntoLanguage; }
  void SetTranslateIntoLanguage(TVornLanguage value) { settings_.translateIntoLanguage = value; }
  const TFormTranslationSettings& TranslationSettings() const { return settings_; }
  model::TInstallContainer* Container() const { return container_; }
  void SetContainer(model::TInstallContainer* container) { container_ = container; }
  // The language the form's texts are in now.
  TVornLanguage CurrentLanguage() const { return currentLanguage_; }

  virtual void Retranslate() { ApplyLanguage(); }
  // Pages refresh their buttons and contents here.
  virtual void UpdateControls() {}
  // Sets the fonts and translates the texts, then lets pending messages run.
  virtual void ApplyLanguage();

 protected:
  // Reads the form's layout, object text whose root is this form's class.
  void LoadLayout(std::string_view text);
  void SetCurrentLanguage(TVornLanguage language) { currentLanguage_ = language; }
  // A control of the layout by its name; raises when the layout has none of that class.
  template <class T>
  T* LayoutControl(std::string_view name) const {
    auto* control = dynamic_cast<T*>(FindComponent(name));
    if (control == nullptr) {
      throw base::Exception("The layout of %s has no control %s", {ClassName(), std::string(name)});
    }
    return control;
  }

 private:
  TFormTranslationSettings settings_;
  model::TInstallContainer* container_ = nullptr;
  TVornLanguage currentLanguage_ = TVornLanguage::vlEnglish;
};

}  // namespace ui
