// Prints WindowsVersion() and SystemWindowsVersion() of its own process, separated by a space:
// the tests start it after telling Wine which Windows version to report to a program of this name.
#include <cstdio>

#include "platform/WindowsVersion.h"

int main() {
  std::printf("%d %d", platform::WindowsVersion(), platform::SystemWindowsVersion());
  return 0;
}
