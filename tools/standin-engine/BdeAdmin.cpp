// The stand-in engine's administrator: prints the report of the engine library beside it.
// Exit code 0 when the engine is configured (its configuration file reads), 1 otherwise, 2 when
// the library or its report cannot be had.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

int main() {
  char self[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 2;
  std::string directory(self, length);
  directory.erase(directory.find_last_of('\\') + 1);
  HMODULE engine = LoadLibraryA((directory + "IDAPI32.DLL").c_str());
  if (engine == nullptr) {
    std::fprintf(stderr, "Cannot load %sIDAPI32.DLL\n", directory.c_str());
    return 2;
  }
  using TReport = int32_t(WINAPI*)(char*, int32_t);
  const auto report = reinterpret_cast<TReport>(
      reinterpret_cast<void (*)()>(GetProcAddress(engine, "EngineConfigurationReport")));
  if (report == nullptr) return 2;
  const int32_t size = report(nullptr, 0);
  if (size < 0) return 2;
  std::vector<char> text(static_cast<size_t>(size) + 1);
  report(text.data(), static_cast<int32_t>(text.size()));
  std::fputs(text.data(), stdout);
  const std::string output(text.data());
  return output.find("Drivers: ") != std::string::npos ? 0 : 1;
}
