#pragma once

#include <string>

namespace dbengine {

// Where the database engine keeps its settings, all under HKEY_LOCAL_MACHINE.
inline constexpr int kLocalMachine = 4;
inline constexpr const char* kEngineKey = "\\Software\\Borland\\Database Engine";
inline constexpr const char* kLanguageDriverKey = "\\Software\\Borland\\BLW32";
inline constexpr const char* kSystemInitKey = "\\Software\\Borland\\Database Engine\\Settings\\System\\Init";
inline constexpr const char* kParadoxInitKey =
    "\\Software\\Borland\\Database Engine\\Settings\\Drivers\\Paradox\\Init";
inline constexpr const char* kDriversKey = "\\Software\\Borland\\Database Engine\\Settings\\Drivers";

// The engine directory of this machine: the first entry of "DLLPATH", without a trailing
// backslash. Raises IEBDENoDLLEntry when the value is missing or empty and IEBDEDLLMissing when
// the directory holds no "idapi32.dll".
std::string BDEDLLPath();

// The InterBase root directory, without a trailing backslash. Raises IEBDENoIntrbaseEntry when
// neither of the two keys names one.
std::string InterBaseRoot();

// The language code of the engine on this machine ("RESOURCE"). Raises IEBDENoResourceDLLEntry
// when it is missing or empty.
std::string ReadResourceCode();

// The toolkit directory (see model::FindToolkitDirectory), raising when it cannot be found.
std::string ToolkitDirectory();

}  // namespace dbengine
