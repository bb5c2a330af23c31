#include "loader/InstallerProcess.h"

#include "base/FileStream.h"
#include "base/Unicode.h"
#include "loader/InstallerCall.h"
#include "loader/LoaderErrors.h"
#include "loader/LoaderTexts.h"

namespace loader {

TProcessHandle StartInstaller(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& directory) {
  std::wstring commandLine = base::Widen(CommandLineOf(program, arguments));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  // The program is named in full, so Windows looks nowhere else for it.
  if (!CreateProcessW(base::Widen(program).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      base::Widen(directory).c_str(), &startup, &started)) {
    std::string reason = base::SystemErrorText(static_cast<int>(GetLastError()));
    // Some system texts name the file as "%1" ("%1 is not a valid Win32 application").
    for (size_t at = reason.find("%1"); at != std::string::npos;
         at = reason.find("%1", at + program.size())) {
      reason.replace(at, 2, program);
    }
    throw ELoader(LoaderText(TLoaderText::installerNotStarted, {program, reason}));
  }
  CloseHandle(started.hThread);
  return TProcessHandle(started.hProcess);
}

uint32_t WaitForExit(const TProcessHandle& process) {
  WaitForSingleObject(process.Get(), INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(process.Get(), &status);
  return status;
}

}  // namespace loader
