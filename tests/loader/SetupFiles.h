#pragma once

#include "base/WindowsApi.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDirectory.h"

namespace loadertest {

using Bytes = std::vector<uint8_t>;

Bytes ReadBytes(const std::string& fileName);
void WriteBytes(const std::string& fileName, const Bytes& bytes);

// A program built beside the test program.
std::string BesideTestProgram(const std::string& name);
// The built loading program.
std::string LoaderProgram();

// The pieces of a self-extracting setup, made with the archive code the way a build makes them.
struct TSetupParts {
  Bytes loader;
  Bytes setupArchive;  // "setup.1": the installer first, then the presetup file
  Bytes filesArchive;  // "files.1"
  // Where the installer's compressed bytes begin in setup.1.
  int32_t installerDataStart = 0;
};

// setup.1 with the recording installer and "readme.txt"; files.1 with one product file.
// workDirectory receives the source files.
TSetupParts MakeSetupParts(const std::string& workDirectory);
// The archive of the given files, in order.
Bytes MakeArchive(const std::string& archiveName, const std::vector<std::string>& files);
// loader + setup.1 + files.1 + the trailer that points at them.
Bytes SelfExtractingSetup(const TSetupParts& parts);
// setup as an Authenticode signer leaves it: padded with zeros to a multiple of 8, a certificate
// table (stand-in bytes) appended and named by the PE security directory; then extra bytes after
// the table, which no signer writes.
Bytes SignedSetup(Bytes setup, size_t extra = 0);
// The loader as the floppy transfer writes it to disk 1: with the trailer that names setupArchive.
Bytes FloppyLoader(const Bytes& loader, const Bytes& setupArchive);

// What a finished loader run showed.
struct TLoaderRun {
  uint32_t exitStatus = 0;
  // The text of the message box the loader showed, if it showed one (the test pressed OK), and
  // the box's caption.
  std::optional<std::string> message;
  std::string caption;
};

// Starts setupFile with arguments and waits (bounded) for it to end, pressing OK on the message
// box that it shows, if any. With an errorFile, its standard error stream goes there.
TLoaderRun RunLoader(const std::string& setupFile, const std::vector<std::string>& arguments,
                     const std::string& errorFile = "");

// The lines "key=value" of the recording installer whose key is key, in order. Waits (bounded)
// for the record to appear.
std::vector<std::string> RecordValues(const std::string& recordFile, const std::string& key);

// The directories and files directly inside directory, sorted.
std::vector<std::string> DirectoryEntries(const std::string& directory);

}  // namespace loadertest
