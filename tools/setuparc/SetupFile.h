#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "archive/VornCompress.h"

namespace setuparc {

// One archive the commands work on: a whole file, or one of the two archives carried inside a
// self-extracting setup ("setup.1" and "files.1", named by name, at offset).
struct TArchiveTarget {
  std::string name;  // "" for a plain archive
  std::string file;
  int32_t offset = 0;
  int32_t end = 0;  // the position of the last byte inside a setup; 0 for a plain archive
};

// The archives the first positional argument names. A file that ends with a self-extracting
// trailer (and no --offset given) gives the archives the trailer points at; a trailer that
// cannot be trusted raises, naming the file and the fault. Anything else is one plain archive at
// --offset.
std::vector<TArchiveTarget> ArchiveTargets(const TArguments& arguments);

// Points component at target.
void OpenTarget(archive::TVornCompress& component, const TArchiveTarget& target);

}  // namespace setuparc
