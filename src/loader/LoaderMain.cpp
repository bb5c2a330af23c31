// TarvenicLoadProgram.exe: the head of every self-extracting setup.exe. It finds the installer's
// archive through the trailer at the end of its own file, unpacks it into a new temporary
// directory and starts the installer there; every failure is one message box naming the file.
// Unattended (-q) it shows nothing: it waits for the installer and ends with its exit status, and
// a failure of its own goes to the standard error stream with the installer's failure status.

#include "base/WindowsApi.h"

#include <exception>
#include <string>
#include <vector>

#include "base/Paths.h"
#include "base/ProcessArguments.h"
#include "base/Strings.h"
#include "base/SystemLibraries.h"
#include "base/Unicode.h"
#include "loader/InstallerCall.h"
#include "loader/InstallerProcess.h"
#include "loader/LoaderDirectory.h"
#include "loader/LoaderErrors.h"
#include "loader/LoaderTexts.h"
#include "loader/ProgressWindow.h"
#include "loader/SetupLayout.h"
#include "loader/SetupUnpacker.h"

namespace {

// What the installer returns for a failed unattended installation.
constexpr int kExitFailed = 1603;

std::string OwnFileName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) throw loader::ELoader(loader::LoaderText(loader::TLoaderText::ownFileNotFound));
    if (length < path.size()) {
      path.resize(length);
      return base::Narrow(path);
    }
    path.resize(path.size() * 2);
  }
}

void ShowError(const std::string& text) {
  MessageBoxW(nullptr, base::Widen(text).c_str(),
              base::Widen(loader::LoaderText(loader::TLoaderText::caption)).c_str(),
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

// The error stream the script that started the setup gave it; nothing when there is none.
// A console shows the text by its characters, since its code page may not be UTF-8; a file or a
// pipe gets UTF-8.
void WriteError(const std::string& text) {
  const HANDLE stream = GetStdHandle(STD_ERROR_HANDLE);
  if (stream == nullptr || stream == INVALID_HANDLE_VALUE) return;
  DWORD mode = 0;
  if (GetConsoleMode(stream, &mode) != FALSE) {
    const std::wstring line = base::Widen(text + "\r\n");
    DWORD written = 0;
    WriteConsoleW(stream, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    return;
  }
  const std::string line = text + "\r\n";
  DWORD written = 0;
  for (size_t done = 0; done < line.size(); done += written) {
    if (WriteFile(stream, line.data() + done, static_cast<DWORD>(line.size() - done), &written, nullptr) ==
            FALSE ||
        written == 0) {
      return;
    }
  }
}

bool Unattended() {
  try {
    return loader::AsksUnattended(base::ProcessArguments());
  } catch (const std::exception&) {
    return false;
  }
}

int ReportError(const std::string& text) {
  if (Unattended()) {
    WriteError(text);
    return kExitFailed;
  }
  ShowError(text);
  return 1;
}

int RunLoader() {
  const std::string setupFile = OwnFileName();
  const loader::TSetupLayout layout = loader::FindSetupArchive(setupFile);
  const loader::TInstallerCall call =
      loader::MakeInstallerCall(setupFile, layout.selfExtracting, base::ProcessArguments());
  loader::TLoaderDirectory directory;
  std::vector<std::string> files;
  if (call.unattended) {
    files = loader::UnpackSetupArchive(setupFile, layout, directory.Path(), [](const std::string&, int) {});
  } else {
    loader::TProgressWindow progress;
    files = loader::UnpackSetupArchive(
        setupFile, layout, directory.Path(),
        [&progress](const std::string&, int percent) { progress.Update(percent); });
  }
  // The installer works in the temporary directory of Windows, not in its own: the cleanup batch
  // it starts at its end inherits its working directory, and Windows keeps a directory that is
  // some process's working directory from being removed.
  const loader::TProcessHandle installer =
      loader::StartInstaller(base::JoinPath(directory.Path(), files.front()), call.arguments,
                             base::ExtractFileDir(directory.Path()));
  if (!call.transferToFloppies) {
    // The installer deletes its directory itself at its end, also after a restart that it
    // continues from there. The loader ends at once: a program still running from the first disk
    // of a set would be paged in from whatever disk the installer has asked for meanwhile. An
    // unattended installation asks for no disk, and its script waits for the outcome.
    directory.Release();
    return call.unattended ? static_cast<int>(loader::WaitForExit(installer)) : 0;
  }
  return static_cast<int>(loader::WaitForExit(installer));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // The setup file sits wherever the user downloaded it, beside whatever else is there: libraries
  // that Windows loads later on its own come from the system directory only.
  base::RestrictLibrarySearchToSystem();
  try {
    return RunLoader();
  } catch (const loader::ELoader& error) {
    return ReportError(error.what());
  } catch (const std::exception& error) {
    return ReportError(loader::LoaderText(loader::TLoaderText::cannotStart, {error.what()}));
  }
}
