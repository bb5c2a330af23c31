// Translating a component and everything it owns.
#include <optional>
#include <variant>

#include "base/Strings.h"
#include "base/TextCompare.h"
#include "forms/Form.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/ListView.h"
#include "forms/Memo.h"
#include "forms/RadioGroup.h"
#include "ui/StringTableParser.h"
#include "ui/TranslateControls.h"
#include "ui/Translator.h"

namespace ui {

namespace {

// While a control is translated it is hidden (forms and images aside), so that it does not
// repaint for every text, and a label does not size itself to every intermediate text.
class TTranslationSuspension {
 public:
  // For a component that is no control both pointers are null and nothing is changed. Visibility
  // is read before hiding, so a control that was already hidden stays hidden after Restore.
  explicit TTranslationSuspension(base::TComponent& component)
      : control_(dynamic_cast<forms::TControl*>(&component)),
        label_(dynamic_cast<forms::TLabel*>(&component)) {
    if (control_ != nullptr) {
      wasVisible_ = control_->Visible();
      if (dynamic_cast<forms::TForm*>(control_) == nullptr &&
          dynamic_cast<forms::TImage*>(control_) == nullptr) {
        control_->Hide();
      }
    }
    if (label_ != nullptr) {
      wasAutoSize_ = label_->AutoSize();
      label_->SetAutoSize(false);
    }
  }

  // There is no destructor to do this, so the caller must call it on the normal path and on the
  // error path. Auto-size comes back while the label is still hidden, then visibility, and the
  // alignment runs last, when the control has its final state.
  void Restore() {
    if (label_ != nullptr) label_->SetAutoSize(wasAutoSize_);
    if (control_ != nullptr) control_->SetVisible(wasVisible_);
    if (auto* windowed = dynamic_cast<forms::TWinControl*>(control_)) windowed->AlignControls();
  }

 private:
  forms::TControl* control_;
  forms::TLabel* label_;
  bool wasVisible_ = false;
  bool wasAutoSize_ = false;
};

// The GLID of a control that carries one.
std::optional<int32_t> CarriedGlid(const base::TComponent& component) {
  if (const auto* label = dynamic_cast<const TTranslateLabel*>(&component)) return label->GLID();
  if (const auto* button = dynamic_cast<const TTranslateBitBtn*>(&component)) return button->GLID();
  // No value means the control cannot carry a GLID, which differs from a carried 0, though both
  // lead to translation by text.
  return std::nullopt;
}

}  // namespace

TVornLanguage TTranslator::TranslateComponent(TVornLanguage fromLanguage, base::TComponent* component) {
  if (component == nullptr) return fromLanguage;
  TTranslationSuspension suspension(*component);
  TVornLanguage result = fromLanguage;
  try {
    result = TranslateOneComponent(fromLanguage, *component);
  } catch (...) {
    // Without this a failed translation would leave the control hidden and the label without its
    // auto-size.
    suspension.Restore();
    throw;
  }
  suspension.Restore();
  return result;
}

TVornLanguage TTranslator::TranslateOneComponent(TVornLanguage fromLanguage, base::TComponent& component) {
  bool identified = false;
  if (const std::optional<int32_t> glid = CarriedGlid(component)) {
    auto& control = static_cast<forms::TControl&>(component);
    // A GLID of 12 replaces the caption by that entry, and -1 leaves the control's own texts
    // alone. With 0 the control counts as not identified and is translated by its texts like any
    // other.
    if (*glid > 0) control.SetCaption(TranslateGLID(*glid, control.Caption()));
    identified = *glid != 0;
  }
  if (!identified) TranslateTexts(fromLanguage, component);

  for (int i = 0; i < component.ComponentCount(); ++i) {
    base::TComponent* owned = component.Components(i);
    // Goes back through TranslateComponent, so each owned component is suspended and restored by
    // itself. The children's results are dropped: siblings all start from the same fromLanguage.
    // Owned forms are skipped together with what they own.
    if (dynamic_cast<forms::TForm*>(owned) == nullptr) TranslateComponent(fromLanguage, owned);
  }

  const TLanguage* target = TargetLanguage();
  // With no target language, or one whose table is empty, the old language is reported, so the
  // next translation still starts from it.
  return target != nullptr && target->Strings().Count() > 0 ? translateIntoLanguage_ : fromLanguage;
}

void TTranslator::TranslateTexts(TVornLanguage fromLanguage, base::TComponent& component) {
  for (const base::TPropertyInfo* property : component.ClassInfo().AllProperties()) {
    // The name is an identifier the program finds the component by, never a text for the user.
    if (property->kind != base::TPropertyKind::String || !property->set ||
        base::SameTextAscii(property->name, "Name")) {
      continue;
    }
    const std::string value = std::get<std::string>(property->get(component));
    // Trimming serves only the test for blank text; the value is passed on with its outer spaces.
    if (!base::Trim(value).empty()) property->set(component, TranslateString(fromLanguage, value));
  }

  if (auto* memo = dynamic_cast<forms::TMemo*>(&component)) {
    // The result is collected in a second list, so the source lines stay unchanged until all are
    // translated.
    base::TStringList translated;
    TranslateLines(fromLanguage, memo->Lines(), translated);
    memo->Lines().Assign(translated);
  } else if (auto* listView = dynamic_cast<forms::TListView*>(&component)) {
    // Only the column headings are translated here, not the rows.
    for (int i = 0; i < listView->ColumnCount(); ++i) {
      forms::TListColumn& column = *listView->Column(i);
      column.SetCaption(TranslateString(fromLanguage, column.Caption()));
    }
  } else if (auto* radioGroup = dynamic_cast<forms::TRadioGroup*>(&component)) {
    base::TStringList& items = radioGroup->Items();
    items.BeginUpdate();
    try {
      // Each item is replaced at its own index, so the order and the number of choices stay the
      // same.
      for (int i = 0; i < items.Count(); ++i) items.Put(i, TranslateString(fromLanguage, items[i]));
    } catch (...) {
      // BeginUpdate needs its EndUpdate on the error path too, or the list would stay in its
      // updating state.
      items.EndUpdate();
      throw;
    }
    items.EndUpdate();
  }
}

}  // namespace ui
