/*
 * Turns a program path and its arguments into one CreateProcessW call. The executable passed to
 * Windows and the command line are built separately; for a batch file both are rewritten so that
 * the system's interpreter runs the original line. A failed start raises before there are any
 * handles to own.
 */
#include "base/WindowsApi.h"

#include "platform/ProgramStart.h"

#include "base/Format.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "base/Unicode.h"
#include "platform/OwnedHandle.h"
#include "platform/SystemFolders.h"
#include "platform/Win32Error.h"

namespace platform {

namespace {
bool IsBatchFile(const std::string& path) {
  const std::string extension = base::ExtractFileExt(path);
  return base::SameTextAscii(extension, ".bat") || base::SameTextAscii(extension, ".cmd");
}

// Adds no escaping: a Windows path cannot contain a quote, and cmd /s keeps inner quotes as they
// are.
std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}
}  // namespace

void StartProgram(const std::string& programPath, const std::string& arguments, TWindowShow show) {
  std::string application = programPath;
  std::string commandLine = Quoted(programPath);
  if (!arguments.empty()) commandLine += " " + arguments;
  if (IsBatchFile(programPath)) {
    // The interpreter from the system directory, not whatever COMSPEC names. With /s it strips
    // exactly the outer quotes and runs the rest as written.
    application = base::JoinPath(SystemFolder(), "cmd.exe");
    // For C:\a b\x.bat with argument 1, the part after /c is ""C:\a b\x.bat" 1".
    commandLine = Quoted(application) + " /s /c " + Quoted(commandLine);
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // Without this flag Windows ignores wShowWindow.
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show == TWindowShow::wsHidden ? SW_HIDE : SW_SHOWNORMAL);
  PROCESS_INFORMATION process{};
  std::wstring writableCommandLine = base::Widen(commandLine);  // CreateProcessW may write into it
  if (!CreateProcessW(base::Widen(application).c_str(), writableCommandLine.data(), nullptr, nullptr, FALSE,
                      0, nullptr, nullptr, &startup, &process)) {
    RaiseLastWin32Error(base::Format("Cannot start the program \"%s\"", {programPath}));
  }
  // Closing these handles does not end the process.
  TOwnedHandle processHandle(process.hProcess);
  TOwnedHandle threadHandle(process.hThread);
}

}  // namespace platform
