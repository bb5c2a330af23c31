/*
 * Finds the folders for menus, desktop, startup and programs by asking the registry first and
 * building a path of its own when no value comes back. Each function hands FolderFromRegistry a
 * root, a key, a value name and a fallback. The fallbacks rest on the Windows directory for the
 * user's folders and on the current directory's drive for the program folders. Nothing is cached,
 * so a changed registry entry shows at the next call.
 */
#include "base/WindowsApi.h"

#include "platform/ShellFolders.h"

#include <functional>
#include <optional>

#include "base/Paths.h"
#include "base/Strings.h"
#include "base/Unicode.h"
#include "platform/RegistryRoutines.h"
#include "platform/SystemFolders.h"

namespace platform {

namespace {
constexpr int kCurrentUser = 2;
constexpr int kLocalMachine = 4;
constexpr const char* kShellFoldersKey =
    "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char* kCurrentVersionKey = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

// The stored folder, or the fallback, which is only worked out when needed: it may raise.
std::string FolderFromRegistry(int rootNumber, const char* key, const char* name,
                               const std::function<std::string()>& fallback) {
  const std::optional<std::string> stored = TryReadRegString(rootNumber, key, name);
  // Both sources pass through here, so a stored path loses its trailing backslash just as a
  // fallback does.
  return base::RemoveBackslash(stored ? *stored : fallback());
}

std::string CurrentDirectoryDrive() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  // The first call gives the size with the NUL, the second the length without it: "C:\Work" gives
  // 8, then 7, and 7 < 8 keeps the text. A failure, or a directory that has grown longer in
  // between, leaves the string empty.
  std::wstring directory(size, L'\0');
  const DWORD length = size == 0 ? 0 : GetCurrentDirectoryW(size, directory.data());
  directory.resize(length < size ? length : 0);
  return base::ExtractFileDrive(base::Narrow(directory));
}
}  // namespace

std::string StartMenuFolder() {
  return FolderFromRegistry(kCurrentUser, kShellFoldersKey, "Start Menu",
                            [] { return base::JoinPath(WindowsFolder(), "Startmen"); });
}

std::string ProgramsFolder() {
  // The fallback asks the registry again for "Start Menu", so "Startmen" comes in only when both
  // entries are missing.
  return FolderFromRegistry(kCurrentUser, kShellFoldersKey, "Programs",
                            [] { return base::JoinPath(StartMenuFolder(), "Programs"); });
}

std::string DesktopFolder() {
  return FolderFromRegistry(kCurrentUser, kShellFoldersKey, "Desktop",
                            [] { return base::JoinPath(WindowsFolder(), "Desktop"); });
}

std::string StartupFolder() {
  return FolderFromRegistry(kCurrentUser, kShellFoldersKey, "Startup",
                            [] { return base::JoinPath(WindowsFolder(), "Startup"); });
}

std::string ProgramFilesFolder() {
  return FolderFromRegistry(kLocalMachine, kCurrentVersionKey, "ProgramFilesDir",
                            [] { return base::JoinPath(CurrentDirectoryDrive(), "Program Files"); });
}

std::string CommonFilesFolder() {
  return FolderFromRegistry(kLocalMachine, kCurrentVersionKey, "CommonFilesDir", [] {
    return base::JoinPath(CurrentDirectoryDrive(), "Program Files\\Common Files");
  });
}

}  // namespace platform
