#include "engine/CleanupBatch.h"

#include "base/WindowsApi.h"
// After windows.h, which it needs.
#include <shlobj.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <functional>

#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/Unicode.h"
#include "platform/BatchFile.h"
#include "platform/ShellFolders.h"
#include "platform/SystemFolders.h"

namespace engine {

namespace {

// How often the batch tries to delete the program file, about a second apart.
constexpr int kDeleteAttempts = 30;

// A pause of about a second; where ping is missing, the line fails and the loop simply runs on.
constexpr const char* kPause = "PING -n 2 127.0.0.1 >NUL";

void AddNtLines(const TCleanupPlan& plan, std::vector<std::string>& lines) {
  const std::string program = platform::BatchArgument(plan.programFile);
  const std::string directory =
      platform::BatchArgument(base::RemoveBackslash(base::ExtractFilePath(plan.programFile)));
  lines.push_back("SET TARVENIC_TRIES=0");
  lines.push_back(":WAIT");
  lines.push_back("DEL /F /Q " + program + " >NUL 2>&1");
  lines.push_back("IF NOT EXIST " + program + " GOTO GONE");
  lines.push_back("SET /A TARVENIC_TRIES+=1");
  lines.push_back("IF %TARVENIC_TRIES% GEQ " + std::to_string(kDeleteAttempts) + " GOTO DONE");
  lines.push_back(kPause);
  lines.push_back("GOTO WAIT");
  lines.push_back(":GONE");
  lines.push_back("RMDIR /S /Q " + directory);
  for (const std::string& parent : plan.emptyParents) {
    lines.push_back("RMDIR " + platform::BatchArgument(parent) + " >NUL 2>&1");
  }
  lines.push_back(":DONE");
}

// COMMAND.COM has no arithmetic: the attempts are written out one by one.
void AddWindows95Lines(const TCleanupPlan& plan, std::vector<std::string>& lines) {
  const std::string program = platform::BatchArgument(plan.programFile);
  const std::string directory =
      platform::BatchArgument(base::RemoveBackslash(base::ExtractFilePath(plan.programFile)));
  for (int i = 0; i < kDeleteAttempts; ++i) {
    if (i > 0) lines.push_back("IF EXIST " + program + " " + kPause);
    lines.push_back("IF EXIST " + program + " ERASE " + program);
  }
  lines.push_back("IF NOT EXIST " + program + " DELTREE /Y " + directory);
  for (const std::string& parent : plan.emptyParents)
    lines.push_back("RMDIR " + platform::BatchArgument(parent));
}

// The full long form of path, for comparisons; the path itself when Windows cannot tell.
std::string Canonical(const std::string& path) {
  std::wstring wide = base::Widen(base::RemoveBackslash(path));
  wchar_t full[MAX_PATH * 2] = {};
  if (GetFullPathNameW(wide.c_str(), MAX_PATH * 2, full, nullptr) != 0) wide = full;
  wchar_t longName[MAX_PATH * 2] = {};
  if (GetLongPathNameW(wide.c_str(), longName, MAX_PATH * 2) != 0) wide = longName;
  std::string result = base::RemoveBackslash(base::Narrow(wide));
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

// inner is outer or lies below it.
bool Within(const std::string& inner, const std::string& outer) {
  if (inner.empty() || outer.empty()) return false;
  return inner == outer || inner.rfind(base::AddBackslash(outer), 0) == 0;
}

std::string ShellFolder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return "";
  return base::Narrow(path);
}

std::string TempDirectory() {
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, path);
  return length == 0 || length > MAX_PATH ? "" : base::Narrow(path);
}

// The folders that must survive whatever the command line says, each with everything above it.
std::vector<std::string> ProtectedFolders(const std::string& sourceDir) {
  std::vector<std::function<std::string()>> sources = {
      [] { return platform::WindowsFolder(); },
      [] { return platform::SystemFolder(); },
      [&] { return sourceDir; },
      [] { return TempDirectory(); },
      [] { return platform::DesktopFolder(); },
      [] { return platform::StartMenuFolder(); },
      [] { return platform::ProgramFilesFolder(); },
      [] { return platform::CommonFilesFolder(); },
      [] { return ShellFolder(CSIDL_PROFILE); },
      [] { return ShellFolder(CSIDL_PERSONAL); },
      [] { return ShellFolder(CSIDL_APPDATA); },
      [] { return ShellFolder(CSIDL_LOCAL_APPDATA); },
  };
  std::vector<std::string> folders;
  for (const auto& source : sources) {
    try {
      const std::string folder = source();
      if (!base::Trim(folder).empty()) folders.push_back(Canonical(folder));
    } catch (const std::exception&) {
      // A folder Windows cannot name cannot be deleted by name either.
    }
  }
  return folders;
}

}  // namespace

std::vector<std::string> CleanupBatchLines(const TCleanupPlan& plan) {
  std::vector<std::string> lines{"@ECHO OFF"};
  if (plan.deleteProgram) {
    if (plan.windowsFamily == 1) {
      AddWindows95Lines(plan, lines);
    } else {
      AddNtLines(plan, lines);
    }
  }
  // A missing ".PIF" is no error worth a word.
  const std::string erase = plan.windowsFamily == 1 ? "ERASE " : "DEL ";
  const std::string quiet = plan.windowsFamily == 1 ? "" : " >NUL 2>&1";
  lines.push_back(erase + platform::BatchArgument(base::ChangeFileExt(plan.batchFile, ".PIF")) + quiet);
  lines.push_back(erase + platform::BatchArgument(plan.batchFile) + quiet);
  return lines;
}

bool LoaderTemporaryDirectory(const std::string& directory, const std::string& sourceDir) {
  if (base::Trim(directory).empty()) return false;
  if (!base::FileExists(base::JoinPath(directory, kLoaderDirectoryMarker))) return false;
  const std::string candidate = Canonical(directory);
  const std::string temp = Canonical(TempDirectory());
  // Strictly below the temporary directory: a drive root never is.
  if (temp.empty() || candidate == temp || !Within(candidate, temp)) return false;
  for (const std::string& folder : ProtectedFolders(sourceDir)) {
    if (Within(folder, candidate)) return false;
  }
  return true;
}

}  // namespace engine
