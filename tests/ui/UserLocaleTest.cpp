// Runs under a user locale that the test registration sets in Wine's environment (LC_ALL): each
// suite checks that it got its locale, then what the translator makes of it.
#include <gtest/gtest.h>

#include "base/WindowsApi.h"

#include <memory>

#include "TranslatorTestTables.h"
#include "base/Exceptions.h"
#include "forms/Form.h"
#include "platform/UserLanguage.h"
#include "ui/FormTranslation.h"
#include "ui/Translator.h"

namespace {

using enum ui::TVornLanguage;

// Drops the regional part of the id, so any variant of a language passes the checks below.
uint16_t UserPrimaryLanguage() {
  return static_cast<uint16_t>(PRIMARYLANGID(platform::UserDefaultLanguage()));
}

// The form starts with a font name and size that no test expects afterwards, so a form left
// untouched is noticed. Its caption is the English text of GLID 50.
struct TFormFonts {
  forms::TForm form{nullptr};
  TFormFonts() {
    form.SetCaption("Welcome");
    form.Font().SetName("Times New Roman");
    form.Font().SetSize(6);
  }
};

// The empty table has to be tested first, because the translator is shared by both halves and gets
// its Greek line in between.
TEST(GreekUserLocale, FormsGetTheGreekFontsWhileTheGreekTableHasLines) {
  ASSERT_EQ(UserPrimaryLanguage(), LANG_GREEK) << "run with LC_ALL=el_GR.UTF-8";
  auto translator = uitest::MakeTranslator(vlUser);
  EXPECT_EQ(translator->UserLanguage(), translator->FindLanguage(vlGreek));
  EXPECT_EQ(translator->TargetLanguage(), translator->FindLanguage(vlGreek));

  // An empty Greek table: the English settings, and nothing translated.
  TFormFonts empty;
  // The returned value tells which language's settings were applied: English here, although the
  // target is Greek.
  EXPECT_EQ(ui::TranslateForm({}, vlEnglish, empty.form), vlEnglish);
  EXPECT_EQ(empty.form.Font().Charset(), 0);
  EXPECT_EQ(empty.form.Font().Name(), "Arial");
  EXPECT_EQ(empty.form.Caption(), "Welcome");

  // A single line is enough to switch the form to the Greek settings. It carries GLID 50, which
  // ties it to "Welcome" in the English table.
  translator->FindLanguage(vlGreek)->Strings().SetItems({"50;Καλώς ήρθατε"});
  TFormFonts greek;
  EXPECT_EQ(ui::TranslateForm({}, vlEnglish, greek.form), vlUser);
  EXPECT_EQ(greek.form.Font().Charset(), 0);
  EXPECT_EQ(greek.form.Font().Name(), "SGreek");
  EXPECT_EQ(greek.form.Font().Size(), 8);
  EXPECT_EQ(greek.form.Caption(), "Καλώς ήρθατε");
  // vlUser as the source language is Greek too.
  EXPECT_EQ(translator->TranslateString(vlUser, "καλώς ήρθατε"), "Καλώς ήρθατε");
}

TEST(RussianUserLocale, TextsAndErrorsFollowTheUsersLanguage) {
  ASSERT_EQ(UserPrimaryLanguage(), LANG_RUSSIAN) << "run with LC_ALL=ru_RU.UTF-8";
  auto translator = uitest::MakeTranslator(vlUser);
  EXPECT_EQ(translator->TargetLanguage(), translator->FindLanguage(vlRussian));
  // The message is translated while it still holds %d and the number is filled in afterwards;
  // "disk number 2" would not be found in the table.
  EXPECT_EQ(base::IEInstall("Please insert disk number %d", {2}).Message(), "Вставьте диск номер 2");
  TFormFonts russian;
  EXPECT_EQ(ui::TranslateForm({}, vlEnglish, russian.form), vlUser);
  EXPECT_EQ(russian.form.Font().Charset(), 204);
  EXPECT_EQ(russian.form.Caption(), "Добро пожаловать");
}

TEST(EnglishUserLocale, EnglishIsTheTargetAndTextsStayEnglish) {
  ASSERT_EQ(UserPrimaryLanguage(), LANG_ENGLISH) << "run with LC_ALL=en_US.UTF-8";
  auto translator = uitest::MakeTranslator(vlUser);
  EXPECT_EQ(translator->TargetLanguage(), translator->FindLanguage(vlEnglish));
  TFormFonts english;
  // This gives vlUser and not vlEnglish, as the user's language is English and its table has
  // lines. The font still changes to Arial.
  EXPECT_EQ(ui::TranslateForm({}, vlEnglish, english.form), vlUser);
  EXPECT_EQ(english.form.Font().Charset(), 0);
  EXPECT_EQ(english.form.Font().Name(), "Arial");
  EXPECT_EQ(english.form.Caption(), "Welcome");
}

}  // namespace
