#pragma once

#include "base/WindowsApi.h"

#include <string>
#include <vector>

namespace uirobot {

// What a person sees of one window: its class, text, and whether it is shown and usable.
struct TWindowInfo {
  HWND handle = nullptr;
  std::string className;
  std::string text;
  bool visible = false;
  bool enabled = false;
  int depth = 0;            // 0 for the children of the top-level window
  std::string programName;  // of a top-level window: the file name of its process's program
};

// The visible top-level window whose caption is exactly caption, or nullptr.
HWND FindTopLevelWindow(const std::string& caption);
// The visible top-level windows of the processes whose program file is named programName (no
// directory, compared ignoring case), in the system's order; "*" names every program but this
// one's.
std::vector<TWindowInfo> VisibleWindowsOf(const std::string& programName);
// Every descendant of window, parents before their children, in the system's order.
std::vector<TWindowInfo> ListControls(HWND window);
// A text as a person reads it: without the "&" that marks a shortcut ("&&" is one "&").
std::string WithoutAccelerator(const std::string& text);

}  // namespace uirobot
