#pragma once

#include "archive/VornCompress.h"

namespace archive {

// The process-wide archive component, without owner: it serves every install file and the
// distribution builder, which wire its events before each use. Created on first use (the program
// uses it at start) and freed when the program ends.
TVornCompress& ArchiveComponent();

}  // namespace archive
