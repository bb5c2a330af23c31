#pragma once

#include <string>
#include <vector>

namespace engine {

// The file the loading program leaves in every temporary directory it creates and unpacks the
// installer into. Only a directory that holds it is ever deleted by the cleanup.
inline constexpr const char* kLoaderDirectoryMarker = "TVLOADER.TAG";

// What the cleanup batch is to do.
struct TCleanupPlan {
  // The Windows family (platform::WindowsVersion): 1 uses the Windows 95 commands, any other
  // those of the NT command interpreter.
  int windowsFamily = 2;
  std::string programFile;
  std::string batchFile;
  // Delete the program file and its directory; set only for the loading program's own
  // temporary directory (LoaderTemporaryDirectory).
  bool deleteProgram = false;
  // Directories removed after the program's, when that leaves them empty: those above the
  // uninstaller's folder.
  std::vector<std::string> emptyParents;
};

// The lines of the batch. Every path is written as platform::BatchArgument gives it, which raises
// EAPIRoutines for a path the console's code page cannot name. The program may still be ending
// when the batch starts: it retries deleting the program file a bounded number of times and
// removes the directory only once the file is gone. Its last lines delete the batch's ".PIF" and
// itself.
std::vector<std::string> CleanupBatchLines(const TCleanupPlan& plan);

// True when directory is a temporary directory of the loading program that may go whole: it
// carries the loader's marker, lies inside the temporary directory of Windows, and is none of a
// drive root, the Windows or system directory, sourceDir, or a user's or the shell's folders.
bool LoaderTemporaryDirectory(const std::string& directory, const std::string& sourceDir);

}  // namespace engine
