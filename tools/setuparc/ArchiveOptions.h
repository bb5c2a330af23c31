#pragma once

#include "CommandLine.h"
#include "archive/VornCompress.h"

namespace setuparc {

// Points component at the archive named by the first positional argument, at --offset.
void OpenArchive(archive::TVornCompress& component, const TArguments& arguments);

// The names of every member, in directory order.
std::vector<std::string> MemberNames(archive::TVornCompress& component);

}  // namespace setuparc
