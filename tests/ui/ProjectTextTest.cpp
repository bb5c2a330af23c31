/*
 * Reads translators and translating controls from project text and writes them back. Reading
 * creates the components by class name and sets their properties, so a translator becomes main and
 * parses its tables while the text is still being loaded. The tests check the resulting objects,
 * the position given in load errors and what the writer puts out or omits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/ClassRegistry.h"
#include "base/Exceptions.h"
#include "base/ProjectReader.h"
#include "base/ProjectWriter.h"
#include "forms/Form.h"
#include "ui/MainTranslator.h"
#include "ui/TranslateControls.h"
#include "ui/Translator.h"

namespace {

using enum ui::TVornLanguage;

TEST(ProjectTextTest, ATranslatorIsReadWithItsTablesAndFonts) {
  const char* text = R"(object MainTranslator: TTranslator
  TranslateIntoLanguage = vlRussian
  lgEnglish.Strings.Strings = (
    '* Common strings for standard dialogs'
    '5;Next >')
  lgRussian.FontOverride = True
  lgRussian.Font.Name = 'Tahoma'
  lgRussian.Font.Charset = 204
  lgRussian.Strings.Strings = (
    '5;Далее >')
end
)";
  // The caller owns the root that is returned, and the smart pointer also ends the translator's
  // time as main when the test is over.
  std::unique_ptr<base::TComponent> root(base::ReadComponents(text, nullptr));
  auto* translator = dynamic_cast<ui::TTranslator*>(root.get());
  ASSERT_NE(translator, nullptr);
  EXPECT_EQ(ui::MainTranslator(), translator);
  EXPECT_EQ(translator->TranslateIntoLanguage(), vlRussian);
  const ui::TLanguage& russian = *translator->FindLanguage(vlRussian);
  EXPECT_TRUE(russian.FontOverride());
  EXPECT_EQ(russian.Font().Name(), "Tahoma");
  EXPECT_EQ(russian.Font().Charset(), 204);
  EXPECT_EQ(ui::MainTranslateText("Next >"), "Далее >");
  EXPECT_EQ(translator->FindLanguage(vlEnglish)->StringByGLID(5)->LineIndex(), 1);

  // Written back: the tables, the changed font, and no read-only LanguageIdent.
  const std::string written = base::WriteComponents(*translator);
  EXPECT_NE(written.find("lgRussian.FontOverride = True"), std::string::npos) << written;
  EXPECT_NE(written.find("'5;Далее >'"), std::string::npos) << written;
  EXPECT_EQ(written.find("LanguageIdent"), std::string::npos) << written;
  EXPECT_EQ(written.find("TranslateIntoLanguage = vlRussian"), written.find("TranslateIntoLanguage"))
      << written;
  // Reading the output and writing it again must give the same text, which shows that saving and
  // loading lose nothing the writer puts out.
  std::unique_ptr<base::TComponent> again(base::ReadComponents(written, nullptr));
  EXPECT_EQ(base::WriteComponents(*again), written);
}

TEST(ProjectTextTest, ATableDefectIsReportedWhileTheProjectLoads) {
  const struct {
    const char* property;
    const char* message;
  } cases[] = {
      {"  lgRussian.Strings.Strings = (\n    '5;Далее >'\n    '6;')\n",
       "Line 2, column 31: The 1'th string (6;) does not have the proper format of GLID;Text"},
      {"  lgRussian.LanguageIdent = vlEnglish\n",
       "Line 2, column 3: Property 'lgRussian.LanguageIdent' of class TTranslator cannot be assigned"},
  };
  for (const auto& c : cases) {
    const std::string text = std::string("object MainTranslator: TTranslator\n") + c.property + "end\n";
    try {
      std::unique_ptr<base::TComponent> root(base::ReadComponents(text, nullptr));
      ADD_FAILURE() << "no error for " << c.property;
    } catch (const base::EReadError& error) {
      EXPECT_EQ(error.Message(), c.message);
    }
    // A failed load must not leave a half-read translator behind as main, or it would also stop
    // the next case's translator from becoming main.
    EXPECT_EQ(ui::MainTranslator(), nullptr);
  }
}

TEST(ProjectTextTest, TranslatingControlsAreCreatedFromTextAndAlwaysStoreTheirGlid) {
  const char* text = R"(object Page: TForm
  Caption = 'Welcome'
  object NextLabel: TTranslateLabel
    Caption = 'Next >'
    GLID = 5
  end
  object TitleLabel: TTranslateLabel
    Caption = 'Welcome'
    GLID = 0
  end
  object NextButton: TTranslateBitBtn
    Caption = 'Next >'
    GLID = -1
  end
end
)";
  std::unique_ptr<base::TComponent> root(base::ReadComponents(text, nullptr));
  auto* next = dynamic_cast<ui::TTranslateLabel*>(root->FindComponent("NextLabel"));
  auto* button = dynamic_cast<ui::TTranslateBitBtn*>(root->FindComponent("NextButton"));
  ASSERT_NE(next, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(next->GLID(), 5);
  EXPECT_EQ(button->GLID(), -1);
  const std::string written = base::WriteComponents(*root);
  // Neither 0 nor -1 may be dropped as a default value. The four blanks are the indent of a
  // property inside a nested object.
  EXPECT_NE(written.find("    GLID = 0\n"), std::string::npos) << written;
  EXPECT_NE(written.find("    GLID = -1\n"), std::string::npos) << written;
  for (const char* name : {"TTranslator", "TTranslateLabel", "TTranslateBitBtn"}) {
    EXPECT_NE(base::FindClass(name), nullptr) << name;
  }
}

}  // namespace
