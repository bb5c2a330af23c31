#pragma once

// Windows looks for a library named without a path in the program's own directory first, and a
// setup program is started from download folders where anybody may have left a DLL of the name
// it asks for. The programs therefore import only the libraries Windows always takes from its
// system directory (its known DLLs) and load every other one through these, by full path.
// Windows only.

#include "base/WindowsApi.h"

#include <string>

namespace base {

// From now on, libraries loaded by name, and those they import in turn, come from the system
// directory only. The first thing each shipped program does.
void RestrictLibrarySearchToSystem();

// The library of that file name in the system directory, loaded by its full path and kept for the
// life of the process. Raises EAPIRoutines "Cannot load the system library "<path>"" with the
// system's code when it cannot be loaded.
HMODULE SystemLibrary(const std::string& fileName);

// The procedure that library exports under that name. Raises EAPIRoutines "Cannot find the
// procedure <name> in the system library "<file>"" when it has none.
FARPROC SystemProcedure(const std::string& fileName, const char* name);

// SystemProcedure as a pointer of the function type F the caller knows the export to have.
template <class F>
F SystemProcedureAs(const std::string& fileName, const char* name) {
  // Through the generic function pointer type, which converts to any other without a warning.
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(SystemProcedure(fileName, name)));
}

}  // namespace base
