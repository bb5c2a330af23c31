// libFuzzer target: the loading program's view of a setup.exe of any bytes. It finds the
// installer's archive from the trailer (or, for a floppy loader, beside the file) and unpacks it
// into a directory of its own. Every failure must be the loader's own error naming the setup file
// or the directory; what it unpacks must be plain file names that landed inside that directory.
// Anything else (a crash, a leak, another exception, a file outside the directory) is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzWorkDirectory.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "loader/LoaderErrors.h"
#include "loader/SetupLayout.h"
#include "loader/SetupUnpacker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using fuzz::WorkDirectory;

bool PlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string setupFile = base::JoinPath(WorkDirectory(), "setup.exe");
  const std::string target = base::JoinPath(WorkDirectory(), "unpacked");
  {
    base::TFileStream file(setupFile, base::TFileOpenMode::fmCreate);
    if (file.Write(data, size) != size) std::abort();
  }
  base::ForceDirectories(target);
  try {
    const loader::TSetupLayout layout = loader::FindSetupArchive(setupFile);
    const std::vector<std::string> names = loader::UnpackSetupArchive(setupFile, layout, target, nullptr);
    for (const std::string& name : names) {
      if (!PlainFileName(name) || !base::FileExists(base::JoinPath(target, name))) std::abort();
    }
  } catch (const loader::ELoader& error) {
    // The loader's messages name the setup file or the directory they failed on.
    const std::string& message = error.Message();
    if (message.find(setupFile) == std::string::npos && message.find(target) == std::string::npos)
      std::abort();
  }
  // Nothing may have been written beside the unpacking directory.
  for (const auto& entry : std::filesystem::directory_iterator(WorkDirectory())) {
    const std::string name = entry.path().filename().string();
    if (name != "setup.exe" && name != "unpacked") std::abort();
  }
  std::error_code ignored;
  std::filesystem::remove_all(target, ignored);
  return 0;
}
