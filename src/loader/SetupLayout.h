#pragma once

#include <cstdint>
#include <string>

namespace loader {

// Where the installer's archive "setup.1" lies for a setup file the user started.
struct TSetupLayout {
  // The archive file to read: the setup file itself when it is self-extracting, else the
  // "setup.1" beside it.
  std::string archiveFile;
  // The archive's first byte in archiveFile and the position just after its last byte.
  int64_t start = 0;
  int64_t end = 0;
  // True when the archives travel inside the setup file (the installer gets -e).
  bool selfExtracting = false;
};

// Reads the trailer at the end of setupFile and checks it. A setup file without the signature is
// the loading program alone, as a floppy set carries it: its "setup.1" lies beside it. Raises
// ELoader naming setupFile when the file cannot be read, its trailer is damaged, or it carries
// neither a trailer nor a "setup.1" beside it.
TSetupLayout FindSetupArchive(const std::string& setupFile);

}  // namespace loader
