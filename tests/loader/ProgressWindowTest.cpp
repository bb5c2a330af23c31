// The progress window of the loading program: it comes up by itself once unpacking takes longer
// than a moment, centred, with the file being unpacked, and goes with its owner.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "loader/ProgressWindow.h"
#include "uirobot/WindowSearch.h"

namespace {

constexpr const char* kCaption = "Progress window test";

std::string ShownText(HWND window) {
  for (const uirobot::TWindowInfo& control : uirobot::ListControls(window)) {
    if (control.className == "Static" || control.className == "STATIC") return control.text;
  }
  return "";
}

TEST(ProgressWindowTest, ComesUpDuringALongUnpackCentredWithTheFileBeingUnpacked) {
  {
    loader::TProgressWindow progress(kCaption);
    // An unpack that goes on: the window must come within a generous bound.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int percent = 0;
    while (!progress.Shown() && std::chrono::steady_clock::now() < deadline) {
      progress.Update("Installer.exe", percent++ % 100);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(progress.Shown());
    HWND window = uirobot::FindTopLevelWindow(kCaption);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ShownText(window), "Unpacking Installer.exe...");
    progress.Update("readme.txt", 60);
    EXPECT_EQ(ShownText(window), "Unpacking readme.txt...");

    RECT frame{};
    GetWindowRect(window, &frame);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_LE(std::abs((frame.left - work.left) - (work.right - frame.right)), 1);
    EXPECT_LE(std::abs((frame.top - work.top) - (work.bottom - frame.bottom)), 1);
    // No close box: the unpacking cannot stop halfway.
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & WS_SYSMENU, 0);
  }
  EXPECT_EQ(uirobot::FindTopLevelWindow(kCaption), nullptr);
}

}  // namespace
