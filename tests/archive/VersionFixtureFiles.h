#pragma once

#include <string>

#include "archive/ProgramFile.h"
#include "base/Paths.h"

namespace versiontest {

// A PE image made at build time into version_fixtures/ beside the test program.
inline std::string Fixture(const std::string& name) {
  return base::ExtractFilePath(archive::ProgramFileName()) + "version_fixtures\\" + name;
}

}  // namespace versiontest
