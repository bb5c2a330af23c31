// uirobot: drives a running program from outside as a person would, through ordinary window
// messages. Commands run in order; each waits (up to the timeout) for what it needs.
//
//   uirobot [--timeout SECONDS] COMMAND... where COMMAND is one of
//     wait CAPTION              until a visible top-level window has this caption
//     gone CAPTION              until no visible top-level window has this caption
//     list CAPTION              prints the window's controls: class, shown, enabled, text, for a
//                               progress bar its position and range ("position 40 of 0-100"), for
//                               a tree its selected item ("selected \"Desktop\"" or "selected
//                               none")
//     click CAPTION TEXT        presses the button, check box or radio item showing TEXT
//     type CAPTION INDEX TEXT   types TEXT into the INDEX-th edit field (from 0) of the window
//     close CAPTION             closes the window as its close box would
//     sleep MILLISECONDS
//     touch FILE                creates the empty file FILE (before a watch: the watch has begun
//                               once FILE is there)
//     watch PROGRAM STOPFILE    until the file STOPFILE exists, prints every visible top-level
//                               window of the processes of program file PROGRAM (a name such as
//                               "setup.exe"; "*" for every process but the robot's own) once, when
//                               it is first seen: "window", its program, class and "text"
//
// Exit code 0 when every command succeeded; otherwise 1 with a message naming what did not come.
#include "base/WindowsApi.h"
// After windows.h, which it needs.
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/Unicode.h"
#include "uirobot/WindowSearch.h"

namespace {

using uirobot::TWindowInfo;

class TRobotError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

void Print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// Retries probe until it yields true or the timeout passes.
bool WaitFor(double timeoutSeconds, const std::function<bool()>& probe) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<int64_t>(timeoutSeconds * 1000));
  for (;;) {
    if (probe()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

std::string Seconds(double timeout) {
  return std::to_string(static_cast<int>(timeout)) + " s";
}

HWND WaitForWindow(const std::string& caption, double timeout) {
  HWND window = nullptr;
  if (!WaitFor(timeout, [&] { return (window = uirobot::FindTopLevelWindow(caption)) != nullptr; })) {
    throw TRobotError("no window \"" + caption + "\" appeared within " + Seconds(timeout));
  }
  return window;
}

bool IsButtonClass(const std::string& className) {
  return className == "Button" || className == "BUTTON";
}

void Click(const std::string& caption, const std::string& text, double timeout) {
  HWND found = nullptr;
  bool disabled = false;
  const bool ok = WaitFor(timeout, [&] {
    HWND window = uirobot::FindTopLevelWindow(caption);
    if (window == nullptr) return false;
    disabled = false;
    for (const TWindowInfo& info : uirobot::ListControls(window)) {
      if (!IsButtonClass(info.className) || !info.visible) continue;
      if (uirobot::WithoutAccelerator(info.text) != uirobot::WithoutAccelerator(text)) continue;
      if (!info.enabled) {
        disabled = true;
        continue;
      }
      found = info.handle;
      return true;
    }
    return false;
  });
  if (!ok) {
    throw TRobotError(disabled ? "the button \"" + text + "\" of window \"" + caption +
                                     "\" stayed disabled for " + Seconds(timeout)
                               : "no button \"" + text + "\" in a window \"" + caption + "\" within " +
                                     Seconds(timeout));
  }
  // Posted, so that a click that opens a modal window does not hold the robot.
  PostMessageW(found, BM_CLICK, 0, 0);
}

void Type(const std::string& caption, int index, const std::string& text, double timeout) {
  HWND edit = nullptr;
  const bool ok = WaitFor(timeout, [&] {
    HWND window = uirobot::FindTopLevelWindow(caption);
    if (window == nullptr) return false;
    int seen = 0;
    for (const TWindowInfo& info : uirobot::ListControls(window)) {
      if (info.className != "Edit" && info.className != "EDIT") continue;
      if (seen++ == index && info.visible) {
        edit = info.handle;
        return true;
      }
    }
    return false;
  });
  if (!ok) {
    throw TRobotError("no edit field " + std::to_string(index) + " in a window \"" + caption + "\" within " +
                      Seconds(timeout));
  }
  SendMessageW(edit, EM_SETSEL, 0, -1);
  for (wchar_t unit : base::Widen(text)) SendMessageW(edit, WM_CHAR, unit, 1);
}

// The position of a progress bar and its range, as the bar answers them across processes.
std::string ProgressOf(HWND bar, const std::string& caption) {
  auto ask = [&](UINT message, WPARAM wParam) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(bar, message, wParam, 0, SMTO_ABORTIFHUNG, 2000, &result) == 0) {
      throw TRobotError("a progress bar of the window \"" + caption + "\" did not answer within 2 s");
    }
    return std::to_string(static_cast<int>(result));
  };
  return "position " + ask(PBM_GETPOS, 0) + " of " + ask(PBM_GETRANGE, TRUE) + "-" + ask(PBM_GETRANGE, FALSE);
}

// The text of a tree's selected item. The tree lives in another process, which reads and writes
// the item's description only in its own memory: the description is lent to it there.
std::string TreeSelectionOf(HWND tree, const std::string& caption) {
  DWORD_PTR item = 0;
  if (SendMessageTimeoutW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0, SMTO_ABORTIFHUNG, 2000, &item) == 0) {
    throw TRobotError("a tree of the window \"" + caption + "\" did not answer within 2 s");
  }
  if (item == 0) return "selected none";
  DWORD processId = 0;
  GetWindowThreadProcessId(tree, &processId);
  // The rest of the list matters more than this one line: a selection that cannot be read says so.
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (process == nullptr) return "selected item unreadable (its process cannot be opened)";
  constexpr int kCapacity = 512;
  auto* remote =
      static_cast<uint8_t*>(VirtualAllocEx(process, nullptr, sizeof(TVITEMW) + kCapacity * sizeof(wchar_t),
                                           MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  std::wstring text(kCapacity, L'\0');
  bool read = false;
  if (remote != nullptr) {
    TVITEMW request{};
    request.mask = TVIF_TEXT;
    request.hItem = reinterpret_cast<HTREEITEM>(item);
    request.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(TVITEMW));
    request.cchTextMax = kCapacity;
    DWORD_PTR answered = 0;
    read = WriteProcessMemory(process, remote, &request, sizeof request, nullptr) != FALSE &&
           SendMessageTimeoutW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG,
                               2000, &answered) != 0 &&
           answered != 0 &&
           ReadProcessMemory(process, request.pszText, text.data(), text.size() * sizeof(wchar_t), nullptr) !=
               FALSE;
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  }
  CloseHandle(process);
  if (!read) return "selected item unreadable";
  text.resize(std::min(text.find(L'\0'), text.size()));
  return "selected \"" + base::Narrow(text) + "\"";
}

void List(const std::string& caption, double timeout) {
  HWND window = WaitForWindow(caption, timeout);
  for (const TWindowInfo& info : uirobot::ListControls(window)) {
    std::string line = std::string(static_cast<size_t>(info.depth) * 2, ' ') + info.className + "\t" +
                       (info.visible ? "visible" : "hidden") + "\t" +
                       (info.enabled ? "enabled" : "disabled") + "\t\"" + info.text + "\"";
    if (info.className == "msctls_progress32") line += "\t" + ProgressOf(info.handle, caption);
    if (info.className == "SysTreeView32") line += "\t" + TreeSelectionOf(info.handle, caption);
    Print(line + "\n");
  }
}

// Looks often, so that even a window shown only briefly is seen: a watch proves the absence of
// windows.
void Watch(const std::string& programName, const std::string& stopFile, double timeout) {
  std::vector<HWND> seen;
  const std::wstring stop = base::Widen(stopFile);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int64_t>(timeout * 1000));
  for (;;) {
    for (const TWindowInfo& window : uirobot::VisibleWindowsOf(programName)) {
      if (std::find(seen.begin(), seen.end(), window.handle) != seen.end()) continue;
      seen.push_back(window.handle);
      Print("window " + window.programName + "\t" + window.className + "\t\"" + window.text + "\"\n");
    }
    if (GetFileAttributesW(stop.c_str()) != INVALID_FILE_ATTRIBUTES) return;
    if (std::chrono::steady_clock::now() >= deadline) {
      throw TRobotError("the file \"" + stopFile + "\" did not appear within " + Seconds(timeout));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void Touch(const std::string& fileName) {
  HANDLE file = CreateFileW(base::Widen(fileName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw TRobotError("the file \"" + fileName + "\" cannot be created");
  CloseHandle(file);
}

double Number(const std::string& text) {
  try {
    size_t used = 0;
    const double value = std::stod(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  throw TRobotError("\"" + text + "\" is not a number");
}

std::vector<std::string> Arguments() {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(base::Narrow(wide[i]));
  LocalFree(wide);
  return arguments;
}

void Run(const std::vector<std::string>& arguments) {
  double timeout = 30;
  size_t i = 0;
  auto next = [&](const char* what) -> const std::string& {
    if (i >= arguments.size())
      throw TRobotError(std::string("missing ") + what + " after \"" + arguments[i - 1] + "\"");
    return arguments[i++];
  };
  while (i < arguments.size()) {
    const std::string command = arguments[i++];
    if (command == "--timeout") {
      timeout = Number(next("seconds"));
    } else if (command == "wait") {
      WaitForWindow(next("caption"), timeout);
    } else if (command == "gone") {
      const std::string caption = next("caption");
      if (!WaitFor(timeout, [&] { return uirobot::FindTopLevelWindow(caption) == nullptr; })) {
        throw TRobotError("the window \"" + caption + "\" was still open after " + Seconds(timeout));
      }
    } else if (command == "list") {
      List(next("caption"), timeout);
    } else if (command == "click") {
      const std::string caption = next("caption");
      Click(caption, next("button text"), timeout);
    } else if (command == "type") {
      const std::string caption = next("caption");
      const int index = static_cast<int>(Number(next("edit index")));
      Type(caption, index, next("text"), timeout);
    } else if (command == "close") {
      PostMessageW(WaitForWindow(next("caption"), timeout), WM_CLOSE, 0, 0);
    } else if (command == "watch") {
      const std::string programName = next("program name");
      Watch(programName, next("stop file"), timeout);
    } else if (command == "touch") {
      Touch(next("file"));
    } else if (command == "sleep") {
      std::this_thread::sleep_for(
          std::chrono::milliseconds(static_cast<int64_t>(Number(next("milliseconds")))));
    } else {
      throw TRobotError("unknown command \"" + command + "\"");
    }
  }
}

}  // namespace

int main() {
  try {
    Run(Arguments());
    return 0;
  } catch (const std::exception& e) {
    std::fputs((std::string("uirobot: ") + e.what() + "\n").c_str(), stderr);
    return 1;
  }
}
