#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Where a product's uninstaller and installation log stay after the installation: a folder of the
// product's own below the common files, "<Common Files>\Tarvenic\Uninstall\<product>", which
// only administrators may write into. The product name is made a folder name: characters a file
// name cannot hold become "_".
std::string UninstallerFolder(const std::string& productName);
inline constexpr const char* kUninstallerName = "Uninstall.exe";

// The files that travel with the program into the uninstaller's folder, for a program that reads
// its project from beside itself. The shipped program carries its project inside.
void SetUninstallerCompanions(std::vector<std::string> files);
const std::vector<std::string>& UninstallerCompanions();

// Copies the running program (and its companions) into the uninstaller's folder, as
// kUninstallerName; the path of the copy. Raises base::IEInstall naming what could not be
// copied.
std::string PlaceUninstaller(const std::string& folder);

// What Windows and its peers show of the product in the list of installed programs.
struct TProductEntry {
  std::string displayName;
  std::string displayVersion;
  std::string publisher;
  std::string installLocation;
  int64_t estimatedSizeBytes = 0;
  std::string uninstaller;  // the program file of the uninstaller
};

// Writes the entry's values beside the uninstall lists under key.
void WriteProductEntry(const std::string& key, const TProductEntry& entry);

}  // namespace engine
