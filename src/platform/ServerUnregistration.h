#pragma once

#include <string>

namespace platform {

// Takes a self-registering server's entries out of the registry before its file goes. Both raise
// base::EAPIRoutines naming the server and what failed.

// Loads the library from its full path and calls its DllUnregisterServer; false, and nothing
// done, for a server that has none (it registered entries it does not take back itself).
bool UnregisterDllServer(const std::string& path);
// Starts the program with "/UNREGSERVER" and waits for it, at most timeoutMilliseconds.
void UnregisterExeServer(const std::string& path, unsigned timeoutMilliseconds);

}  // namespace platform
