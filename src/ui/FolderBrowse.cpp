#include "ui/FolderBrowse.h"

#include "base/WindowsApi.h"
// After windows.h, which it needs.
#include <shlobj.h>

#include "base/Unicode.h"
#include "forms/Form.h"

namespace ui {

namespace {
int CALLBACK SelectStart(HWND window, UINT message, LPARAM /*param*/, LPARAM data) {
  if (message == BFFM_INITIALIZED && data != 0) SendMessageW(window, BFFM_SETSELECTIONW, TRUE, data);
  return 0;
}
}  // namespace

std::optional<std::string> BrowseForFolderWithShell(forms::TForm& owner, const std::string& start) {
  const std::wstring startW = base::Widen(start);
  BROWSEINFOW info{};
  info.hwndOwner = owner.Handle();
  // The classic browser: no edit field, no button for new folders, and no need for OLE.
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  info.lpfn = SelectStart;
  info.lParam = start.empty() ? 0 : reinterpret_cast<LPARAM>(startW.c_str());
  PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&info);
  if (list == nullptr) return std::nullopt;
  wchar_t path[MAX_PATH] = {};
  const bool ok = SHGetPathFromIDListW(list, path) != FALSE;
  CoTaskMemFree(list);
  if (!ok) return std::nullopt;
  return base::Narrow(path);
}

}  // namespace ui
