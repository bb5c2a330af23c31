#pragma once

#include <string>

namespace platform {

// The user's shell folders and the program-files folders. Each reads one registry string and
// falls back to a folder of its own when the entry is missing or unreadable; none raises except
// where its fallback needs the Windows directory. Results carry no trailing backslash.

// HKEY_CURRENT_USER ...\Explorer\Shell Folders "Start Menu", else the Windows directory joined
// with "Startmen".
std::string StartMenuFolder();
// "Programs", else StartMenuFolder joined with "Programs".
std::string ProgramsFolder();
// "Desktop", else the Windows directory joined with "Desktop".
std::string DesktopFolder();
// "Startup", else the Windows directory joined with "Startup".
std::string StartupFolder();
// HKEY_LOCAL_MACHINE ...\CurrentVersion "ProgramFilesDir", else the drive of the current
// directory joined with "Program Files".
std::string ProgramFilesFolder();
// "CommonFilesDir", else the drive of the current directory joined with
// "Program Files\Common Files".
std::string CommonFilesFolder();

}  // namespace platform
