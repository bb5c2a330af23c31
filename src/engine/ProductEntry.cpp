/*
 * Leaves behind what a later uninstallation starts from: a copy of the running program in a folder
 * named after the product, and the registry values that show the product as installed. The
 * companions are state of the whole process, so they have to be set before PlaceUninstaller runs,
 * which copies them beside the program. WriteProductEntry builds its command lines from the
 * uninstaller path in the entry and copies nothing itself.
 */
#include "engine/ProductEntry.h"

#include <algorithm>
#include <utility>

#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "engine/StreamCopy.h"
#include "platform/RegistryRoutines.h"
#include "platform/ShellFolders.h"
#include "platform/SystemFolders.h"

namespace engine {

namespace {

constexpr int kLocalMachine = 4;

std::string FolderName(const std::string& productName) {
  std::string name;
  for (const char c : productName) {
    // The cast keeps bytes from 0x80 up, which are negative where char is signed, from counting as
    // control characters, so letters outside ASCII pass unchanged.
    const bool forbidden = static_cast<unsigned char>(c) < 0x20 ||
                           std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
    name += forbidden ? '_' : c;
  }
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  // A name of nothing but dots and blanks is empty by now; "_" still gives the product a folder of
  // its own. "A:B. " becomes "A_B".
  return name.empty() ? "_" : name;
}

std::vector<std::string>& Companions() {
  static std::vector<std::string> files;
  return files;
}

void CopyInto(const std::string& source, const std::string& target) {
  if (!CopyWholeFile(source, target)) {
    throw base::IEInstall("Cannot copy the uninstaller from %s to %s", {source, target});
  }
}

}  // namespace

std::string UninstallerFolder(const std::string& productName) {
  return base::JoinPath(base::JoinPath(platform::CommonFilesFolder(), "Tarvenic\\Uninstall"),
                        FolderName(productName));
}

void SetUninstallerCompanions(std::vector<std::string> files) {
  Companions() = std::move(files);
}

const std::vector<std::string>& UninstallerCompanions() {
  return Companions();
}

std::string PlaceUninstaller(const std::string& folder) {
  const std::string program = platform::ProgramFilePath();
  const std::string target = base::JoinPath(folder, kUninstallerName);
  // A run of the uninstaller itself (a repeated installation from it) has nothing to copy.
  if (base::SameTextAscii(program, target)) return target;
  if (!base::ForceDirectories(folder))
    throw base::IEInstall("Cannot create the uninstaller's folder %s", {folder});
  CopyInto(program, target);
  // Only the program is renamed; a companion keeps its file name, and the first one that cannot be
  // copied ends the placing.
  for (const std::string& companion : Companions()) {
    CopyInto(companion, base::JoinPath(folder, base::ExtractFileName(companion)));
  }
  return target;
}

void WriteProductEntry(const std::string& key, const TProductEntry& entry) {
  // The quotes hold a path with blanks together as one argument.
  const std::string command = "\"" + entry.uninstaller + "\" -u";
  platform::WriteRegString(kLocalMachine, key, "DisplayName", entry.displayName);
  platform::WriteRegString(kLocalMachine, key, "DisplayVersion", entry.displayVersion);
  platform::WriteRegString(kLocalMachine, key, "Publisher", entry.publisher);
  platform::WriteRegString(kLocalMachine, key, "InstallLocation", entry.installLocation);
  platform::WriteRegString(kLocalMachine, key, "UninstallString", command);
  platform::WriteRegString(kLocalMachine, key, "QuietUninstallString", command + " -q");
  // Rounds up to whole kilobytes: 1 byte gives 1024 / 1024 = 1, and 1025 bytes give 2048 / 1024 =
  // 2. The cap comes before the cast, because the registry value takes only 32 bits.
  const int64_t kilobytes = std::min<int64_t>((entry.estimatedSizeBytes + 1023) / 1024, INT32_MAX);
  platform::WriteRegInteger(kLocalMachine, key, "EstimatedSize", static_cast<int32_t>(kilobytes));
  platform::WriteRegInteger(kLocalMachine, key, "NoModify", 1);
  platform::WriteRegInteger(kLocalMachine, key, "NoRepair", 1);
}

}  // namespace engine
