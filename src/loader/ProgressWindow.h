#pragma once

#include "base/WindowsApi.h"

#include <chrono>
#include <string>

#include "base/UniqueHandle.h"

namespace loader {

struct TWindowTraits {
  using Handle = HWND;
  static Handle None() { return nullptr; }
  static bool IsValid(Handle handle) { return handle != nullptr; }
  static void Close(Handle handle) { DestroyWindow(handle); }
};
using TWindowHandle = base::TUniqueHandle<TWindowTraits>;

// The small window that shows how far the unpacking is: a caption, one line saying what is being
// unpacked and a progress bar, centred on the screen, in the user's language. Unpacking usually
// takes a blink; the window appears only once it has taken longer than kShowDelay, so that a fast start
// does not flash a window. It has no close box: the unpacking cannot be interrupted halfway.
class TProgressWindow {
 public:
  static constexpr std::chrono::milliseconds kShowDelay{300};

  TProgressWindow();
  TProgressWindow(const TProgressWindow&) = delete;
  TProgressWindow& operator=(const TProgressWindow&) = delete;

  // Records the state and, once the delay has passed, shows it; lets the window's messages run.
  void Update(int percentDone);
  // Shows the window now, whatever the time.
  void Show();
  bool Shown() const { return window_.IsValid(); }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(HWND window) const;
  void ShowState();
  static void ProcessMessages();

  std::string caption_;
  std::string text_;
  int percentDone_ = 0;
  std::chrono::steady_clock::time_point started_;
  TWindowHandle window_;
};

}  // namespace loader
