// Prints WindowsVersion() of its own process: the tests start it after telling Wine which
// Windows version to report to a program of this name.
#include <cstdio>

#include "platform/WindowsVersion.h"

int main() {
  std::printf("%d", platform::WindowsVersion());
  return 0;
}
