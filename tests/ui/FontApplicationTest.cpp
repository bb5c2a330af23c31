/*
 * Checks which charset, face and size a translator gives to the fonts of a form and its nested
 * controls. GoogleTest builds a new fixture for each test, so font changes don't carry over
 * between tests. ApplyFont works with the translator's target language, while ApplyFontTo names a
 * language and leaves the target alone. Which settings are used depends on whether the language
 * has table entries and whether its own font is set to override them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "TranslatorTestTables.h"
#include "base/Exceptions.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/Panel.h"
#include "ui/Translator.h"

namespace {

using enum ui::TVornLanguage;

// A form with a small font, and inside it a panel with a label whose font is large.
struct FontApplicationTest : testing::Test {
  std::unique_ptr<ui::TTranslator> translator = uitest::MakeTranslator(vlRussian);
  forms::TForm form{nullptr};
  // Both controls are owned by the form, so the fixture keeps plain pointers and deletes neither.
  forms::TPanel* panel = new forms::TPanel(&form);
  forms::TLabel* label = new forms::TLabel(&form);

  FontApplicationTest() {
    panel->SetParent(&form);
    label->SetParent(panel);
    form.Font().SetName("Times New Roman");
    // Size 6 lies below the minimums of 8 and 9 expected in the tests and gets raised, while the
    // label's 12 lies above them and has to survive.
    form.Font().SetSize(6);
    label->Font().SetSize(12);
  }

  void ExpectFonts(uint8_t charset, const std::string& face, int32_t formSize, int32_t labelSize) {
    for (forms::TControl* control :
         {static_cast<forms::TControl*>(&form), static_cast<forms::TControl*>(panel)}) {
      EXPECT_EQ(control->Font().Charset(), charset) << control->ClassName();
      EXPECT_EQ(control->Font().Name(), face) << control->ClassName();
      EXPECT_EQ(control->Font().Size(), formSize) << control->ClassName();
    }
    EXPECT_EQ(label->Font().Charset(), charset);
    EXPECT_EQ(label->Font().Name(), face);
    EXPECT_EQ(label->Font().Size(), labelSize);
  }
};

TEST_F(FontApplicationTest, EachLanguageSetsCharsetFaceAndMinimumSize) {
  const struct {
    ui::TVornLanguage language;
    uint8_t charset;
    const char* face;  // nullptr: not compared
    int32_t minimumSize;
  } cases[] = {
      {vlRussian, 204, "Arial", 8},
      {vlCzech, 238, "Arial", 8},
      {vlPortugese, 238, "Arial", 8},
      {vlGerman, 0, "MS Sans Serif", 8},
      {vlGreek, 0, "SGreek", 8},
      {vlVietnamese, 163, "Arial", 8},
      {vlJapanese, 128, "ＭＳ Ｐゴシック", 9},
      {vlKorean, 129, "바탕", 9},
      {vlChineseSimplified, 134, nullptr, 9},
  };
  for (const auto& c : cases) {
    // One entry is enough for the language to count as filled. With an empty table the English
    // settings would apply, and Vietnamese would give charset 0 instead of 163.
    translator->FindLanguage(c.language)->Strings().SetItems({"1;one"});
    // The previous pass left the form at 8 or 9, so without this reset the later cases would not
    // show a size being raised.
    form.Font().SetSize(6);
    translator->ApplyFontTo(c.language, form);
    EXPECT_EQ(form.Font().Charset(), c.charset) << static_cast<int>(c.language);
    if (c.face != nullptr) {
      EXPECT_EQ(form.Font().Name(), c.face);
    }
    EXPECT_EQ(form.Font().Size(), c.minimumSize) << static_cast<int>(c.language);
    EXPECT_EQ(label->Font().Size(), 12);
    EXPECT_EQ(label->Font().Charset(), c.charset);
  }
  EXPECT_EQ(translator->TranslateIntoLanguage(), vlRussian);
}

TEST_F(FontApplicationTest, TargetLanguageFontsReachEveryControl) {
  translator->ApplyFont(form);
  ExpectFonts(204, "Arial", 8, 12);
}

TEST_F(FontApplicationTest, AnEmptyTargetTableTakesTheEnglishSettings) {
  translator->SetTranslateIntoLanguage(vlVietnamese);
  translator->ApplyFont(form);
  ExpectFonts(0, "Arial", 8, 12);
}

TEST_F(FontApplicationTest, AnOverridingFontReplacesEveryFontWhole) {
  ui::TLanguage& russian = *translator->FindLanguage(vlRussian);
  forms::TFont font;
  font.SetName("Tahoma");
  font.SetCharset(204);
  font.SetHeight(-15);
  font.SetStyle(1U << forms::fsBold);
  font.SetColor(forms::clMaroon);
  russian.SetFont(font);
  russian.SetFontOverride(true);
  translator->ApplyFont(form);
  EXPECT_TRUE(form.Font().SameAs(font));
  EXPECT_TRUE(panel->Font().SameAs(font));
  // The label's own size 12 is lost here, whereas the language settings only raise sizes that are
  // too small.
  EXPECT_TRUE(label->Font().SameAs(font));
}

TEST_F(FontApplicationTest, HebrewFontsAreRefusedAfterTheCharset) {
  ui::TLanguage& hebrew = *translator->FindLanguage(vlHebrew);
  // With an empty table the English settings apply.
  translator->ApplyFontTo(vlHebrew, form);
  EXPECT_EQ(form.Font().Charset(), 0);

  hebrew.Strings().SetItems({"5;הבא >"});
  try {
    translator->ApplyFontTo(vlHebrew, form);
    ADD_FAILURE() << "no error";
  } catch (const base::Exception& error) {
    EXPECT_EQ(typeid(error), typeid(base::Exception));
    EXPECT_EQ(error.Message(), "Unrecognized language");
  }
  // The error undoes nothing: the charset had already gone from 0 to 177, while Arial is still the
  // face left by the English settings.
  EXPECT_EQ(form.Font().Charset(), 177);
  EXPECT_EQ(form.Font().Name(), "Arial");
  EXPECT_EQ(translator->TranslateIntoLanguage(), vlRussian);

  // An overriding font needs no settings of the language.
  hebrew.SetFontOverride(true);
  hebrew.Font().SetName("David");
  hebrew.Font().SetCharset(177);
  translator->ApplyFontTo(vlHebrew, form);
  EXPECT_EQ(label->Font().Name(), "David");
}

}  // namespace
