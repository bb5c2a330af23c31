#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/FileStream.h"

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
  // The "setup.1" beside a floppy loader, open since its digest was checked and shut to writers,
  // so that what is unpacked is the very file that matched; nothing for a self-extracting setup.
  std::shared_ptr<base::TFileStream> checkedArchive;
};

// Reads the trailer at the end of setupFile (before its certificate table when it is signed) and
// checks it. The loading program of a floppy set carries a trailer of its own that names the
// "setup.1" beside it by size and SHA-256; that file is taken only when it matches. Raises ELoader
// naming setupFile when the file cannot be read, carries neither trailer (it was cut short), its
// trailer or certificate table is damaged, or the "setup.1" beside a floppy loader is missing or
// another one.
TSetupLayout FindSetupArchive(const std::string& setupFile);

}  // namespace loader
