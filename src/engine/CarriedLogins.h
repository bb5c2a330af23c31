#pragma once

#include <string>
#include <vector>

namespace base {
class TComponent;
}

namespace engine {

// The warnings a build gives about the logins its distribution carries: one for each net location
// in root's tree whose login is not anonymous. The program holds its project, user name and
// password included, as plain text, so the login travels inside setup.exe for anyone who has it.
// The password itself is never part of a warning.
std::vector<std::string> CarriedLoginWarnings(const base::TComponent& root);

}  // namespace engine
