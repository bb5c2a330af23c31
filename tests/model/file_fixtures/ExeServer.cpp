// A server program of the tests' own: started, it writes its arguments and its current directory,
// one a line, to "<its own path>.started" (under another name first and then renamed, so that
// the test never reads half of it).
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <cstdio>
#include <string>

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr) return 2;
  wchar_t self[MAX_PATH] = {};
  wchar_t directory[MAX_PATH] = {};
  if (GetModuleFileNameW(nullptr, self, MAX_PATH) == 0 || GetCurrentDirectoryW(MAX_PATH, directory) == 0)
    return 2;
  std::wstring report;
  for (int i = 1; i < count; ++i) report += std::wstring(arguments[i]) + L"\n";
  report += std::wstring(directory) + L"\n";
  const std::wstring target = std::wstring(self) + L".started";
  const std::wstring partial = target + L".part";
  FILE* file = _wfopen(partial.c_str(), L"wb");
  if (file == nullptr) return 3;
  std::fwrite(report.data(), sizeof(wchar_t), report.size(), file);
  std::fclose(file);
  MoveFileExW(partial.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING);
  return 0;
}
