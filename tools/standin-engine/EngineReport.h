#pragma once

#include <string>

namespace standin {

// What the stand-in engine tells of its configuration: the configuration file the registry names
// ("CONFIGFILE01"), its language, its drivers, SQL Links and aliases, and the SQL Link settings in the
// registry. Lines end in "\n".
std::string EngineReport();

}  // namespace standin
