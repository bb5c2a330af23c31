/*
 * Covers the one translator that free functions and install errors fall back on when no translator
 * is passed to them. A translator becomes main when it is created while there is none, and stops
 * being main when destroyed. That state is shared by the whole process, so the tests hold their
 * translators in local smart pointers and leave none behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TranslatorTestTables.h"
#include "base/Exceptions.h"
#include "forms/Form.h"
#include "ui/FormTranslation.h"
#include "ui/MainTranslator.h"
#include "ui/Translator.h"

namespace {

using enum ui::TVornLanguage;

TEST(MainTranslatorTest, TheFirstTranslatorIsMainUntilItIsDestroyed) {
  // A translator still alive from an earlier test would be main already, and the checks below
  // would say nothing about the first one.
  ASSERT_EQ(ui::MainTranslator(), nullptr);
  auto first = uitest::MakeTranslator(vlRussian);
  auto second = uitest::MakeTranslator(vlRussian);
  EXPECT_EQ(ui::MainTranslator(), first.get());
  EXPECT_EQ(ui::MainTranslateText("Next >"), "Далее >");
  EXPECT_EQ(base::IEInstall("Next >").Message(), "Далее >");

  first.reset();
  EXPECT_EQ(ui::MainTranslator(), nullptr);  // the second does not take its place
  EXPECT_EQ(ui::MainTranslateText("Next >"), "Next >");
  EXPECT_EQ(base::IEInstall("Next >").Message(), "Next >");
  EXPECT_EQ(base::TranslateErrorText("Next >"), "Next >");

  auto third = uitest::MakeTranslator(vlRussian);
  // The place is filled only by creating a translator: the second, alive all along, is passed
  // over, and destroying it later leaves the third as main.
  EXPECT_EQ(ui::MainTranslator(), third.get());
  second.reset();
  EXPECT_EQ(ui::MainTranslator(), third.get());
}

TEST(MainTranslatorTest, WithoutAMainTranslatorEverythingStaysAsGiven) {
  ASSERT_EQ(ui::MainTranslator(), nullptr);
  forms::TForm form(nullptr);
  form.SetCaption("Welcome");
  // Charset 1 is a marker that shows whether a font call touched the form.
  form.Font().SetCharset(1);
  EXPECT_EQ(ui::MainTranslateText("Welcome"), "Welcome");
  EXPECT_EQ(ui::MainTranslateComponent(vlGreek, &form), vlGreek);
  // The returned language is the one the form is still in, so without a translator it is English
  // and not the requested Russian.
  EXPECT_EQ(ui::MainTranslateComponentTo(vlEnglish, vlRussian, &form), vlEnglish);
  ui::MainApplyFont(form);
  ui::MainApplyFontTo(vlRussian, form);
  EXPECT_EQ(form.Caption(), "Welcome");
  EXPECT_EQ(form.Font().Charset(), 1);
}

TEST(MainTranslatorTest, InstallErrorsAreTranslatedWhenCreated) {
  auto translator = uitest::MakeTranslator(vlRussian);
  // The format string, placeholders and all, is what the table holds.
  EXPECT_EQ(base::IEInstall("Please insert disk number %d", {3}).Message(), "Вставьте диск номер 3");
  EXPECT_EQ(base::IEFileContainer("please insert disk number %d", {12}).Message(), "Вставьте диск номер 12");
  // The number is already in the text, so it matches no entry with "%d" and stays English.
  EXPECT_EQ(base::IEInstallBDE("Please insert disk number 3").Message(), "Please insert disk number 3");
  EXPECT_EQ(base::IEInstallContainer("welcome").Message(), "Добро пожаловать");
  // Other errors keep their English text.
  EXPECT_EQ(base::EVornCompress("Welcome").Message(), "Welcome");
  EXPECT_EQ(base::Exception("Next >").Message(), "Next >");
}

TEST(MainTranslatorTest, FormsAreTranslatedWithTheirOwnSettings) {
  auto translator = uitest::MakeTranslator(vlRussian);
  // Font and text are switched separately, and translateIntoLanguage counts only together with
  // overrideMainTranslator. In the German case the text stays as it is and English is returned as
  // the form's language.
  const struct {
    ui::TFormTranslationSettings settings;
    uint8_t charset;  // the form starts with 1
    const char* caption;
    ui::TVornLanguage language;
  } cases[] = {
      {{}, 204, "Добро пожаловать", vlRussian},
      {{.autoSetFont = false}, 1, "Добро пожаловать", vlRussian},
      {{.autoTranslate = false}, 204, "Welcome", vlEnglish},
      {{.overrideMainTranslator = true, .translateIntoLanguage = vlEnglish}, 0, "Welcome", vlEnglish},
      {{.overrideMainTranslator = true, .translateIntoLanguage = vlGerman}, 0, "Welcome", vlEnglish},
      {{.overrideMainTranslator = false, .translateIntoLanguage = vlEnglish},
       204,
       "Добро пожаловать",
       vlRussian},
  };
  for (const auto& c : cases) {
    forms::TForm form(nullptr);
    form.SetCaption("Welcome");
    form.Font().SetCharset(1);
    EXPECT_EQ(ui::TranslateForm(c.settings, vlEnglish, form), c.language) << c.caption;
    EXPECT_EQ(form.Font().Charset(), c.charset) << c.caption;
    EXPECT_EQ(form.Caption(), c.caption);
    // An override lasts for one call; the translator's own target is Russian again afterwards.
    EXPECT_EQ(translator->TranslateIntoLanguage(), vlRussian);
  }
}

}  // namespace
