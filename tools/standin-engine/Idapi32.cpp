// The stand-in engine's main library. Besides its version it exports one function that reports
// how the engine on this machine is configured, so that a test or a user can see it.
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "EngineReport.h"

// Copies the report (NUL-terminated, cut to fit) into buffer and returns its full length.
extern "C" __declspec(dllexport) int32_t __stdcall EngineConfigurationReport(char* buffer, int32_t size);
extern "C" __declspec(dllexport) HRESULT __stdcall DllRegisterServer();

int32_t __stdcall EngineConfigurationReport(char* buffer, int32_t size) {
  try {
    const std::string report = standin::EngineReport();
    if (buffer != nullptr && size > 0) {
      const size_t count =
          report.size() < static_cast<size_t>(size) ? report.size() : static_cast<size_t>(size) - 1;
      std::memcpy(buffer, report.data(), count);
      buffer[count] = '\0';
    }
    return static_cast<int32_t>(report.size());
  } catch (...) {
    return -1;
  }
}

HRESULT __stdcall DllRegisterServer() {
  return S_OK;
}
