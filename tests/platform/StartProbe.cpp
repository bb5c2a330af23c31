// Started by the tests of StartProgram: writes to the file named by its first argument how it
// was shown (the wShowWindow it was given) and then each of its arguments, one a line, so that
// the test sees how the command line was split.
#include "base/WindowsApi.h"
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "base/Unicode.h"

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr || count < 2) return 2;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  std::string report = (startup.dwFlags & STARTF_USESHOWWINDOW) ? std::to_string(startup.wShowWindow) : "-";
  report += "\n";
  for (int i = 1; i < count; ++i) report += base::Narrow(arguments[i]) + "\n";
  // Written under another name and renamed, so that the test never sees half a report.
  const std::wstring target = arguments[1];
  const std::wstring partial = target + L".part";
  FILE* file = _wfopen(partial.c_str(), L"wb");
  if (file == nullptr) return 3;
  std::fwrite(report.data(), 1, report.size(), file);
  std::fclose(file);
  MoveFileExW(partial.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING);
  LocalFree(arguments);
  return 0;
}
