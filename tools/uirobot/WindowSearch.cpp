/*
 * Finds windows and reads what they show, for the robot's commands. Top-level windows are found by
 * EnumWindows, which hands each one to a callback along with a search struct that carries the
 * criterion in and the result out. Controls are instead gathered by a recursive walk from a given
 * window. Both paths read class and text through the same helpers, and nothing is kept between
 * calls, so a caller that waits simply asks again.
 */
#include "uirobot/WindowSearch.h"

#include "base/Unicode.h"

namespace uirobot {

namespace {
std::string TextOf(HWND window) {
  // Zeroed, so a window that does not answer within 2 s yields an empty text; longer texts are cut
  // to 1023 characters.
  wchar_t buffer[1024] = {};
  // WM_GETTEXT reaches windows of other processes; GetWindowText would not read their controls.
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000,
                      nullptr);
  return base::Narrow(buffer);
}

std::string ClassOf(HWND window) {
  wchar_t buffer[256] = {};
  GetClassNameW(window, buffer, 256);
  return base::Narrow(buffer);
}

struct TTopLevelSearch {
  std::string caption;
  HWND found = nullptr;
};

BOOL CALLBACK CheckTopLevel(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<TTopLevelSearch*>(data);
  // Visibility is tested first, so hidden windows are not sent a message that could take up to 2
  // s. Returning FALSE ends the enumeration at the first match.
  if (IsWindowVisible(window) != FALSE && TextOf(window) == search->caption) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// The file name of the process's program; "?" when the process cannot be asked (a window that
// no program can be named for is still reported).
std::wstring ProgramNameOf(DWORD processId) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == nullptr) return L"?";
  wchar_t path[MAX_PATH] = {};
  DWORD length = MAX_PATH;
  const BOOL ok = QueryFullProcessImageNameW(process, 0, path, &length);
  CloseHandle(process);
  if (ok == FALSE) return L"?";
  // On success length holds the characters written, without the terminator.
  const std::wstring full(path, length);
  const size_t slash = full.find_last_of(L"\\/");
  return slash == std::wstring::npos ? full : full.substr(slash + 1);
}

struct TProgramWindows {
  std::wstring programName;
  std::vector<TWindowInfo> found;
};

BOOL CALLBACK CheckProgramWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<TProgramWindows*>(data);
  if (IsWindowVisible(window) == FALSE) return TRUE;
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  const std::wstring programName = ProgramNameOf(processId);
  if (search->programName == L"*") {
    // Returning TRUE skips this window yet continues the enumeration.
    if (processId == GetCurrentProcessId()) return TRUE;
  } else if (CompareStringOrdinal(programName.c_str(), -1, search->programName.c_str(), -1, TRUE) !=
             CSTR_EQUAL) {
    return TRUE;
  }
  TWindowInfo info;
  info.programName = base::Narrow(programName);
  info.handle = window;
  info.className = ClassOf(window);
  info.text = TextOf(window);
  info.visible = true;
  info.enabled = IsWindowEnabled(window) != FALSE;
  search->found.push_back(info);
  return TRUE;
}

void AddChildren(HWND parent, int depth, std::vector<TWindowInfo>& list) {
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    TWindowInfo info;
    info.handle = child;
    info.className = ClassOf(child);
    info.text = TextOf(child);
    info.visible = IsWindowVisible(child) != FALSE;
    info.enabled = IsWindowEnabled(child) != FALSE;
    info.depth = depth;
    list.push_back(info);
    // Descending before the next sibling puts a control's children right after it, one level
    // deeper.
    AddChildren(child, depth + 1, list);
  }
}
}  // namespace

HWND FindTopLevelWindow(const std::string& caption) {
  TTopLevelSearch search{caption, nullptr};
  EnumWindows(CheckTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<TWindowInfo> VisibleWindowsOf(const std::string& programName) {
  TProgramWindows search{base::Widen(programName), {}};
  EnumWindows(CheckProgramWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<TWindowInfo> ListControls(HWND window) {
  std::vector<TWindowInfo> list;
  AddChildren(window, 0, list);
  return list;
}

std::string WithoutAccelerator(const std::string& text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      // A doubled "&" gives one and skips its partner; a lone one is dropped, even at the end:
      // "&Save && Exit" becomes "Save & Exit".
      if (i + 1 < text.size() && text[i + 1] == '&') result += '&', ++i;
      continue;
    }
    result += text[i];
  }
  return result;
}

}  // namespace uirobot
