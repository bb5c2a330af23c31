/*
 * Checks how the exception classes build their message and which base classes catch them.
 * Installation errors send their format string through a process-wide translation hook before the
 * arguments are filled in, and return to the English text if the translation does not fit those
 * arguments. The hook is shared state, so the tests that install one use a fixture that removes
 * it.
 */
#include "base/Exceptions.h"

#include <gtest/gtest.h>

namespace {

class TranslateHookTest : public ::testing::Test {
 protected:
  // Runs even after a failed assertion, so a hook cannot leak into later tests.
  void TearDown() override { base::SetTranslateTextHook(nullptr); }
};

TEST_F(TranslateHookTest, InstallErrorsPassTheirTextThroughTheHookWhenCreated) {
  EXPECT_STREQ(base::IEInstall("Disk full").what(), "Disk full");  // no hook yet: unchanged
  base::SetTranslateTextHook([](const std::string& text) {
    if (text == "Disk full") return std::string("Диск заполнен");
    if (text == "File %s is missing") return std::string("Нет файла %s");
    // Text without a translation has to be returned unchanged, because the result replaces the
    // message.
    return text;
  });
  EXPECT_STREQ(base::IEInstall("Disk full").what(), "Диск заполнен");
  // The format string is what the table holds; arguments are filled in afterwards.
  EXPECT_STREQ(base::IEFileContainer("File %s is missing", {"a.dll"}).what(), "Нет файла a.dll");
  // Other errors are not translated.
  EXPECT_STREQ(base::EVornCompress("Disk full").what(), "Disk full");
}

TEST_F(TranslateHookTest, ATranslationThatDoesNotFitTheArgumentsFallsBackToTheEnglishText) {
  base::SetTranslateTextHook([](const std::string& text) {
    if (text == "File %s is missing") return std::string("Нет файла %d");   // wrong kind
    if (text == "Key %s, value %d") return std::string("Ключ %s, %d, %s");  // one too many
    return text;
  });
  EXPECT_STREQ(base::IEInstall("File %s is missing", {"a.dll"}).what(), "File a.dll is missing");
  // The translation asks for three arguments and two are given.
  EXPECT_STREQ(base::IEInstall("Key %s, value %d", {"K", 5}).what(), "Key K, value 5");
}

TEST(ExceptionsTest, HierarchyLetsHandlersCatchByFamily) {
  EXPECT_THROW(throw base::EvcDiskFull("x"), base::EVornCompress);
  EXPECT_THROW(throw base::EvcAborted("x"), base::ETarvenicAbnormal);
  EXPECT_THROW(throw base::EAPIRoutines("x"), base::ECustomTarvenicAbnormal);
  EXPECT_THROW(throw base::IEInstallBDE("x"), base::IException);
  EXPECT_THROW(throw base::IEInstall("x"), base::ECustomTarvenicAbnormal);
  EXPECT_THROW(throw base::EAIUserAbort(), base::Exception);
  // The user's abort is an Exception but not part of the ECustomTarvenicAbnormal family, so
  // handlers for that family do not see it. The temporary unique_ptr lives until the end of the
  // whole expression, which keeps the pointer valid during the cast.
  EXPECT_EQ(dynamic_cast<const base::ECustomTarvenicAbnormal*>(
                static_cast<const base::Exception*>(std::make_unique<base::EAIUserAbort>().get())),
            nullptr);
  EXPECT_STREQ(base::EAIUserAbort().what(), "Installation aborted by the user");
  EXPECT_STREQ(base::Exception("Key %s, value %d", {"K", 5}).what(), "Key K, value 5");
}

}  // namespace
