/*
 * Copies the arguments into strings of its own before releasing the system's array.
 */
#include "base/ProcessArguments.h"

#include "base/WindowsApi.h"
// After windows.h, which it needs.
#include <shellapi.h>

#include "base/Unicode.h"

namespace base {

std::vector<std::string> ProcessArguments() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> result;
  if (arguments == nullptr) return result;
  for (int i = 1; i < count; ++i) result.push_back(Narrow(arguments[i]));
  // CommandLineToArgvW returns a single block, so one LocalFree releases the array and its
  // strings.
  LocalFree(arguments);
  return result;
}

}  // namespace base
