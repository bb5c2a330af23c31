// The loading program's texts: every one exists in English and in Russian with the same places for
// its file names and reasons, and is filled in in the user's language.
#include <gtest/gtest.h>

#include <string>

#include "base/Format.h"
#include "loader/LoaderTexts.h"

namespace {

using loader::LoaderTextIn;
using loader::TLoaderLanguage;
using loader::TLoaderText;

size_t Placeholders(const std::string& text) {
  size_t count = 0;
  for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + 2)) ++count;
  return count;
}

// A Cyrillic letter in UTF-8 starts with 0xD0 or 0xD1.
bool HasCyrillic(const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0xD0 || byte == 0xD1) return true;
  }
  return false;
}

TEST(LoaderTextsTest, EveryTextIsInBothLanguagesWithTheSamePlaces) {
  for (int i = 0; i < static_cast<int>(TLoaderText::count); ++i) {
    const auto id = static_cast<TLoaderText>(i);
    const std::string english = LoaderTextIn(TLoaderLanguage::english, id);
    const std::string russian = LoaderTextIn(TLoaderLanguage::russian, id);
    EXPECT_FALSE(english.empty()) << "text " << i;
    EXPECT_FALSE(HasCyrillic(english)) << english;
    EXPECT_TRUE(HasCyrillic(russian)) << "text " << i << " is not Russian: " << russian;
    EXPECT_EQ(Placeholders(russian), Placeholders(english)) << english << " / " << russian;
    // Only %s: a file name or a reason holding "%" is put in as it is.
    EXPECT_EQ(english.find('%', 0) == std::string::npos, Placeholders(english) == 0) << english;
  }
}

TEST(LoaderTextsTest, ASentenceTakesTheFileAndTheReasonInTheirPlaces) {
  struct TCase {
    TLoaderLanguage language;
    const char* expected;
  };
  const TCase cases[] = {
      {TLoaderLanguage::english,
       "The setup file C:\\100%\\setup.exe is damaged or incomplete: the self-extracting signature is "
       "missing. Please copy or download it again."},
      {TLoaderLanguage::russian,
       "Файл установки C:\\100%\\setup.exe повреждён или неполон: нет подписи самораспаковывающегося "
       "файла. Скопируйте или загрузите его заново."},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(base::Format(LoaderTextIn(c.language, TLoaderText::setupDamaged),
                           {"C:\\100%\\setup.exe", LoaderTextIn(c.language, TLoaderText::noSignature)}),
              c.expected);
  }
}

}  // namespace
