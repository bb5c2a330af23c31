#include "loader/LoaderDirectory.h"

#include "base/WindowsApi.h"

#include <cstdint>
#include <cstdio>

#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/Unicode.h"
#include "loader/LoaderErrors.h"
#include "loader/LoaderTexts.h"
#include "platform/PrivateDirectory.h"

namespace loader {

namespace {

// The installer's cleanup deletes a directory only when it holds this file (engine's
// kLoaderDirectoryMarker; the loader does not link the engine).
constexpr const char* kMarkerName = "TVLOADER.TAG";
constexpr const char* kMarkerText = "Temporary files of a setup, deleted when it ends.\r\n";
// Names tried before giving up; each collision moves on to a new one.
constexpr int kAttempts = 1000;

std::string LastErrorText() {
  return base::SystemErrorText(static_cast<int>(GetLastError()));
}

std::string TempDirectory() {
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, path);
  if (length == 0 || length > MAX_PATH) {
    throw ELoader(LoaderText(TLoaderText::noTempDirectory, {LastErrorText()}));
  }
  return base::RemoveBackslash(base::Narrow(path));
}

// A starting point that differs between processes and runs; uniqueness itself comes from
// CreateDirectoryW refusing an existing name.
uint32_t Seed() {
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  return static_cast<uint32_t>(counter.QuadPart) ^ (GetCurrentProcessId() << 16U);
}

std::string Candidate(const std::string& temp, uint32_t number) {
  char name[16] = {};
  std::snprintf(name, sizeof name, "TVL%08X", number);
  return base::JoinPath(temp, name);
}

}  // namespace

TLoaderDirectory::TLoaderDirectory() {
  const std::string temp = TempDirectory();
  uint32_t number = Seed();
  for (int attempt = 0; attempt < kAttempts && path_.empty(); ++attempt, number += 0x9E3779B1U) {
    const std::string candidate = Candidate(temp, number);
    // Private: the temporary directory lets every user add files, and the installer starts here
    // with this directory as its current one.
    if (platform::CreatePrivateDirectory(candidate)) {
      path_ = candidate;
    } else if (GetLastError() != ERROR_ALREADY_EXISTS) {
      throw ELoader(LoaderText(TLoaderText::directoryNotCreated, {temp, LastErrorText()}));
    }
  }
  if (path_.empty()) {
    throw ELoader(
        LoaderText(TLoaderText::directoryNotCreated, {temp, LoaderText(TLoaderText::everyNameTaken)}));
  }
  const std::string marker = base::JoinPath(path_, kMarkerName);
  std::string problem;
  try {
    base::TFileStream file(marker, base::TFileOpenMode::fmCreateNew);
    const std::string text = kMarkerText;
    if (file.Write(text.data(), text.size()) != text.size()) problem = LoaderText(TLoaderText::diskFull);
  } catch (const base::EFileStreamError& error) {
    problem = error.Message();
  }
  if (!problem.empty()) {
    DeleteFileW(base::Widen(marker).c_str());
    RemoveDirectoryW(base::Widen(path_).c_str());
    throw ELoader(LoaderText(TLoaderText::cannotUnpackInto, {path_, problem}));
  }
}

TLoaderDirectory::~TLoaderDirectory() {
  if (!owned_ || path_.empty()) return;
  // The loader unpacks without subdirectories, so the files and then the directory go.
  const std::wstring directory = base::Widen(path_);
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((directory + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        const std::wstring file = directory + L"\\" + found.cFileName;
        SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(file.c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(directory.c_str());
}

}  // namespace loader
