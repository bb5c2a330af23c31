// The progress window of the loading program: it comes up by itself once unpacking takes longer
// than a moment, centred, saying in the user's language what is unpacked, and goes with its owner.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "base/Unicode.h"
#include "loader/ProgressWindow.h"
#include "uirobot/WindowSearch.h"

namespace {

std::string ShownText(HWND window) {
  for (const uirobot::TWindowInfo& control : uirobot::ListControls(window)) {
    if (control.className == "Static" || control.className == "STATIC") return control.text;
  }
  return "";
}

BOOL CALLBACK KeepVisible(HWND window, LPARAM found) {
  if (IsWindowVisible(window)) *reinterpret_cast<HWND*>(found) = window;
  return TRUE;
}

// Updates the window as a long unpack would until it comes up (within a generous bound); then
// the window this test shows (other programs of the session may show windows called "Setup").
HWND ShowDuringUnpack(loader::TProgressWindow& progress) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int percent = 0;
  while (!progress.Shown() && std::chrono::steady_clock::now() < deadline) {
    progress.Update(percent++ % 100);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &KeepVisible, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::string Caption(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return base::Narrow(text);
}

TEST(ProgressWindowTest, ComesUpDuringALongUnpackCentredSayingWhatIsUnpacked) {
  HWND window = nullptr;
  {
    loader::TProgressWindow progress;
    window = ShowDuringUnpack(progress);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Caption(window), "Setup");
    EXPECT_EQ(ShownText(window), "Unpacking the setup program...");

    RECT frame{};
    GetWindowRect(window, &frame);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_LE(std::abs((frame.left - work.left) - (work.right - frame.right)), 1);
    EXPECT_LE(std::abs((frame.top - work.top) - (work.bottom - frame.bottom)), 1);
    // No close box: the unpacking cannot stop halfway.
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & WS_SYSMENU, 0);
  }
  EXPECT_FALSE(IsWindow(window));
}

// Run by the registration that sets a Russian user locale.
TEST(RussianUserLanguageWindow, TheProgressWindowSpeaksRussian) {
  ASSERT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_RUSSIAN) << "run with LC_ALL=ru_RU.UTF-8";
  loader::TProgressWindow progress;
  HWND window = ShowDuringUnpack(progress);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Caption(window), "Установка");
  EXPECT_EQ(ShownText(window), "Распаковка программы установки...");
}

}  // namespace
