// A DLL beside the test program, loaded by the library tests from the program's directory.
#include <cstdint>

extern "C" __declspec(dllexport) int32_t AddSeven(int32_t value);

int32_t AddSeven(int32_t value) {
  return value + 7;
}
