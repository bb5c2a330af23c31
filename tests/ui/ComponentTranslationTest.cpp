/*
 * Translates the texts of a form and its controls through test tables, then checks the texts, the
 * language reported back and the state left behind. The tests build controls on the fixture's
 * form, call the translator with the language the texts are in, and compare captions, hints, lines
 * and items. The translator's target language lasts from call to call: TranslateComponent uses it
 * as it stands, while TranslateComponentTo replaces it for one call. The returned language is the
 * one the texts are in afterwards, so it stays the source language when the target's table is
 * empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TranslatorTestTables.h"
#include "base/Exceptions.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/ListView.h"
#include "forms/Memo.h"
#include "forms/Panel.h"
#include "forms/RadioGroup.h"
#include "forms/WindowText.h"
#include "ui/TranslateControls.h"
#include "ui/Translator.h"

namespace {

using enum ui::TVornLanguage;

// A label that records, at every change of its caption, whether it was visible and sizing itself;
// told to, it refuses the change.
class TObservedLabel : public forms::TLabel {
 public:
  using forms::TLabel::TLabel;
  // One entry for each caption change, visibility first; changes made while a test sets the label
  // up are recorded too.
  std::vector<std::pair<bool, bool>> visibleAndAutoSize;
  bool refuse = false;

 protected:
  // Records before it throws, so a refused change still leaves an entry. The inherited handler
  // runs last and is skipped on refusal.
  void TextChanged() override {
    visibleAndAutoSize.emplace_back(Visible(), AutoSize());
    if (refuse) throw base::Exception("refused");
    forms::TLabel::TextChanged();
  }
};

// The form is declared after the translator and so is destroyed first, together with the controls
// it owns.
struct ComponentTranslationTest : testing::Test {
  std::unique_ptr<ui::TTranslator> translator = uitest::MakeTranslator(vlRussian);
  forms::TForm form{nullptr};

  ComponentTranslationTest() {
    form.SetBorderStyle(forms::TFormBorderStyle::bsNone);
    form.SetBounds(0, 0, 500, 400);
    // The window handle is made before any control is added, as the first test reads texts back
    // from native windows as well as from the objects.
    form.HandleNeeded();
  }

  template <class C>
  C* Add(forms::TWinControl* parent = nullptr) {
    // The form owns the control whatever its parent is, so a label placed in a panel is still
    // freed with the form and needs no delete in the test.
    auto* control = new C(&form);
    control->SetParent(parent != nullptr ? parent : &form);
    return control;
  }
};

TEST_F(ComponentTranslationTest, FormTextsAreTranslatedFromTheirCurrentLanguage) {
  form.SetCaption("Welcome");
  auto* label = Add<TObservedLabel>();
  label->SetName("Welcome");
  label->SetCaption("Welcome");
  label->SetHint("Next >");
  auto* panel = Add<forms::TPanel>();
  auto* inPanel = Add<forms::TLabel>(panel);
  inPanel->SetCaption("< Previous");
  auto* hidden = Add<forms::TLabel>();
  hidden->SetCaption("Next >");
  hidden->Hide();
  auto* edit = Add<forms::TEdit>();
  // Lower case on purpose: the lookup ignores case, and the result has the table's own capitals.
  edit->SetText("welcome");
  auto* memo = Add<forms::TMemo>();
  memo->Lines().SetItems({"Line one", "Line two"});
  auto* list = Add<forms::TListView>();
  list->SetViewStyle(forms::TViewStyle::vsReport);
  list->AddColumn("< Previous", 50);
  list->AddColumn("Size", 50);
  auto* group = Add<forms::TRadioGroup>();
  group->Items().SetItems({"Next >", "Other"});
  auto* ownedForm = new forms::TForm(&form);
  ownedForm->SetCaption("Welcome");
  // Setting the caption above has already made entries; without clearing them the comparison with
  // a single entry below would fail.
  label->visibleAndAutoSize.clear();

  EXPECT_EQ(translator->TranslateComponent(vlEnglish, &form), vlRussian);

  EXPECT_EQ(form.Caption(), "Добро пожаловать");
  EXPECT_EQ(label->Caption(), "Добро пожаловать");
  EXPECT_EQ(label->Name(), "Welcome");  // never translated, though the table holds it
  EXPECT_EQ(label->Hint(), "Далее >");
  EXPECT_EQ(inPanel->Caption(), "< Назад");
  EXPECT_EQ(hidden->Caption(), "Далее >");
  EXPECT_EQ(edit->Text(), "Добро пожаловать");
  EXPECT_EQ(memo->Lines().Items(), (std::vector<std::string>{"Строка один", "Строка два"}));
  EXPECT_EQ(list->Column(0)->Caption(), "< Назад");
  EXPECT_EQ(list->Column(1)->Caption(), "Size");
  EXPECT_EQ(group->Items().Items(), (std::vector<std::string>{"Далее >", "Other"}));
  // The button's native window is asked, so changing only the list of items would not be enough.
  EXPECT_EQ(forms::WindowText(group->Button(0)->Handle()), "Далее >");
  EXPECT_EQ(forms::WindowText(form.Handle()), "Добро пожаловать");
  EXPECT_EQ(ownedForm->Caption(), "Welcome");  // forms translate themselves

  // Hidden and not sizing itself while translated; both restored afterwards, and the label has
  // the size of its new text.
  EXPECT_EQ(label->visibleAndAutoSize, (std::vector<std::pair<bool, bool>>{{false, false}}));
  EXPECT_TRUE(label->Visible());
  EXPECT_TRUE(label->AutoSize());
  EXPECT_FALSE(hidden->Visible());
  // A new label measures the Russian text from scratch, so equal widths show that the translated
  // label was sized again once its auto-size came back.
  auto* reference = Add<forms::TLabel>();
  reference->SetCaption("Добро пожаловать");
  EXPECT_EQ(label->Width(), reference->Width());

  // A second translation looks the texts up in Russian and leaves them as they are.
  EXPECT_EQ(translator->TranslateComponent(vlRussian, &form), vlRussian);
  EXPECT_EQ(form.Caption(), "Добро пожаловать");
  EXPECT_EQ(inPanel->Caption(), "< Назад");
  EXPECT_EQ(memo->Lines().Items(), (std::vector<std::string>{"Строка один", "Строка два"}));
  EXPECT_EQ(group->Items().Items(), (std::vector<std::string>{"Далее >", "Other"}));
}

// A GLID other than 0 replaces lookup by text altogether. With 4, the caption "Next >" becomes "<
// Назад", the table's text for that number, and not "Далее >". With -1 or 999 the caption stays as
// it is, with no fallback to its text.
TEST_F(ComponentTranslationTest, ControlsWithAGlidTakeTheirCaptionByNumber) {
  const struct {
    int32_t glid;
    const char* caption;
    const char* translated;
    const char* hint;  // translated by text only when the GLID is 0
  } cases[] = {
      {0, "Next >", "Далее >", "Далее >"},
      {-1, "Next >", "Next >", "Next >"},
      {4, "Next >", "< Назад", "Next >"},
      {999, "Next >", "Next >", "Next >"},
      {0, "Not in the table", "Not in the table", "Далее >"},
  };
  for (const auto& c : cases) {
    auto* label = Add<ui::TTranslateLabel>();
    label->SetGLID(c.glid);
    label->SetCaption(c.caption);
    label->SetHint("Next >");
    auto* button = Add<ui::TTranslateBitBtn>();
    button->SetGLID(c.glid);
    button->SetCaption(c.caption);
    button->SetHint("Next >");
    translator->TranslateComponent(vlEnglish, &form);
    EXPECT_EQ(label->Caption(), c.translated) << c.glid;
    EXPECT_EQ(label->Hint(), c.hint) << c.glid;
    EXPECT_EQ(button->Caption(), c.translated) << c.glid;
    EXPECT_EQ(button->Hint(), c.hint) << c.glid;
    // Both are deleted here and not left to the form, so each pass translates only its own pair.
    delete label;
    delete button;
  }
}

TEST_F(ComponentTranslationTest, AnEmptyTargetTableKeepsTextsAndLanguage) {
  form.SetCaption("Welcome");
  auto* label = Add<ui::TTranslateLabel>();
  label->SetGLID(5);
  label->SetCaption("Next");
  // The German table is the empty one. Neither lookup by text nor GLID 5 may blank a caption, and
  // English is reported back because the texts are still English.
  translator->SetTranslateIntoLanguage(vlGerman);
  EXPECT_EQ(translator->TranslateComponent(vlEnglish, &form), vlEnglish);
  EXPECT_EQ(form.Caption(), "Welcome");
  EXPECT_EQ(label->Caption(), "Next");
  // A null component is accepted and also gives back the source language.
  EXPECT_EQ(translator->TranslateComponent(vlEnglish, nullptr), vlEnglish);
}

TEST_F(ComponentTranslationTest, TranslatingToAnotherLanguageRestoresTheTargetOnEveryExit) {
  form.SetCaption("Welcome");
  // The target is Russian before this call and must be Russian again after it, even though nothing
  // was translated.
  EXPECT_EQ(translator->TranslateComponentTo(vlEnglish, vlGerman, &form), vlEnglish);
  EXPECT_EQ(translator->TranslateIntoLanguage(), vlRussian);
  EXPECT_EQ(form.Caption(), "Welcome");
  translator->SetTranslateIntoLanguage(vlGerman);
  EXPECT_EQ(translator->TranslateComponentTo(vlEnglish, vlRussian, &form), vlRussian);
  EXPECT_EQ(translator->TranslateIntoLanguage(), vlGerman);
  EXPECT_EQ(form.Caption(), "Добро пожаловать");

  // An error on the way leaves the target, the visibility and the auto-size as they were.
  auto* label = Add<TObservedLabel>();
  label->SetCaption("Next >");
  // Set only after the caption, whose own change would otherwise throw here, outside the try
  // block.
  label->refuse = true;
  try {
    translator->TranslateComponentTo(vlEnglish, vlRussian, &form);
    ADD_FAILURE() << "no error";
  } catch (const base::Exception& error) {
    EXPECT_EQ(error.Message(), "refused");
  }
  EXPECT_EQ(translator->TranslateIntoLanguage(), vlGerman);
  // The refusal comes while the label is hidden and not sizing itself, so these values hold only
  // if they are restored as the exception passes through.
  EXPECT_TRUE(label->Visible());
  EXPECT_TRUE(label->AutoSize());
}

}  // namespace
