#include "ui/FolderDialogTexts.h"

#include "base/WindowsApi.h"

#include <vector>

#include "base/Exceptions.h"
#include "base/Format.h"
#include "base/Unicode.h"

namespace ui {

namespace {

std::string SystemText(const char* library, unsigned number, const char* fallback) {
  std::string text = LoadSystemString(library, number);
  return text.empty() ? std::string(fallback) : text;
}

}  // namespace

std::string LoadSystemString(const std::string& libraryName, unsigned number) {
  wchar_t systemDirectory[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(systemDirectory, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  // By full path, so that no library of the same name elsewhere on the search path is loaded.
  const std::wstring path = std::wstring(systemDirectory) + L"\\" + base::Widen(libraryName);
  HMODULE library = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (library == nullptr) return {};
  std::vector<wchar_t> buffer(4096);
  const int count = LoadStringW(library, number, buffer.data(), static_cast<int>(buffer.size()));
  FreeLibrary(library);
  if (count <= 0) return {};
  return base::Narrow(std::wstring_view(buffer.data(), static_cast<size_t>(count)));
}

std::string TOFDResourceStrings::CreateFolderCaption() {
  return SystemText("comdlg32.dll", 703, "Create New Folder");
}

std::string TOFDResourceStrings::NewFolderPrompt() {
  return SystemText("shell32.dll", 8977, "Name of the new folder:");
}

std::string TOFDResourceStrings::BrowseTitle() {
  const std::string format = SystemText("shell32.dll", 9248, "Choose a folder.");
  // The system's text takes one argument, left empty; a text of another form is shown as it is.
  try {
    return base::Format(format, {std::string()});
  } catch (const base::Exception&) {
    return format;
  }
}

}  // namespace ui
