// Project text is outside input: whatever bytes it holds, reading it either succeeds or raises
// EReadError, and leaves nothing behind (the sanitizer build checks memory).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "base/ProjectReader.h"
#include "base/ProjectTestComponents.h"

namespace {

const char* const kSeed =
    "object Form1: TTestForm\n"
    "  Caption = 'Установка'#13#10 + 'x'\n"
    "  Scale = -1.5e3\n"
    "  Font.Style = [fsBold]\n"
    "  Lines.Strings = (\n"
    "    'a''b')\n"
    "  Picture.Data = {0A0B}\n"
    "  object Item: TTestItem\n"
    "    Target = Form1\n"
    "    Width = $10\n"
    "  end\n"
    "end\n";

// Reads the text; true when it was read, false for an EReadError. Any other outcome fails.
bool ReadsOrRejects(const std::string& text) {
  try {
    std::unique_ptr<base::TComponent> root(base::ReadComponents(text, nullptr));
    return true;
  } catch (const base::EReadError&) {
    return false;
  }
}

TEST(ProjectFuzzTest, EveryTruncationIsReadOrRejected) {
  projecttest::RegisterTestClasses();
  const std::string seed = kSeed;
  ASSERT_TRUE(ReadsOrRejects(seed));
  // Only the final line break may go.
  const size_t complete = seed.rfind("end") + 3;
  for (size_t length = 0; length < seed.size(); ++length) {
    EXPECT_EQ(ReadsOrRejects(seed.substr(0, length)), length >= complete) << length;
  }
}

TEST(ProjectFuzzTest, RandomMutationsAreReadOrRejected) {
  projecttest::RegisterTestClasses();
  std::mt19937 random(20240229);
  const std::string seed = kSeed;
  // Characters that start or end tokens, a NUL, a UTF-8 lead byte and a byte that is never UTF-8.
  static constexpr char kInteresting[] =
      "'#${}[]()+=.,:-\n\r\0\xD0\xFF"
      "0aZ";
  const std::string_view interesting(kInteresting, sizeof kInteresting - 1);
  for (int round = 0; round < 3000; ++round) {
    std::string text = seed;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      const size_t at = random() % (text.size() + 1);
      const char c = (random() % 2 == 0) ? interesting[random() % interesting.size()]
                                         : static_cast<char>(random() % 256);
      switch (random() % 3) {
        case 0:
          text.insert(at, 1, c);
          break;
        case 1:
          if (at < text.size()) text.erase(at, 1);
          break;
        default:
          if (at < text.size()) text[at] = c;
          break;
      }
    }
    ReadsOrRejects(text);
  }
}

}  // namespace
