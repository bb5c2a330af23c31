#include "base/WindowsApi.h"

#include <optional>

#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Strings.h"
#include "model/InstallFile.h"
#include "model/InstallFileSystem.h"
#include "model/InstallFileTexts.h"
#include "model/ModelErrors.h"
#include "platform/Library.h"
#include "platform/OleSession.h"
#include "platform/ProgramStart.h"
#include "platform/Win32Error.h"

namespace model {

namespace {

using TDllRegisterServer = HRESULT(WINAPI*)();

}  // namespace

void TCustomInstallFile::CheckServerDestination() {
  if (base::Trim(base::AddBackslash(GetDestinationPath()) + destName_).empty() ||
      !base::FileExists(DestinationFile())) {
    throw IECustomInstallFile(kBlankDestinationText, {Name()});
  }
}

// The server is loaded from its full path with the destination as the current directory, where
// it may look for the libraries it needs.
void TCustomInstallFile::RegisterDllServer() {
  CheckServerDestination();
  const std::string path = DestinationFile();
  // A server that needs OLE fails its own registration without it; one that does not is
  // registered all the same.
  std::optional<platform::TOleSession> ole;
  try {
    ole.emplace();
  } catch (const base::Exception&) {
  }
  TCurrentDirectoryChange directory(GetDestinationPath());
  std::optional<platform::TLibrary> library;
  try {
    library.emplace(path);
  } catch (const base::EAPIRoutines& e) {
    const auto* win32Error = dynamic_cast<const platform::EWin32Error*>(&e);
    const uint32_t error = win32Error != nullptr ? win32Error->ErrorCode() : uint32_t{ERROR_BAD_PATHNAME};
    throw IECustomInstallFile(
        "Could not register the ActiveX component, %s, because the LoadLibrary(%s) procedure returned a "
        "value of "
        "0. The file component is %s. The following value is the value of the GetLastError function: %d",
        {path, path, Name(), error});
  }
  const FARPROC entry = library->FindProcedure("DllRegisterServer");
  if (entry == nullptr) {
    const DWORD error = GetLastError();
    throw IECustomInstallFile(
        "Could not register the ActiveX component, %s, because the DllRegisterServer function could not be "
        "found. The file component is %s. The following value is the value of the GetLastError function: %d",
        {path, Name(), error});
  }
  // Through the generic function pointer type, which converts to any other without a warning.
  const auto registerServer = reinterpret_cast<TDllRegisterServer>(reinterpret_cast<void (*)()>(entry));
  const HRESULT result = registerServer();
  if (result != 0) {
    throw IECustomInstallFile(
        "Could not register the ActiveX component, %s, because the DllRegisterServer function returned a "
        "value "
        "of %d. The file component is %s",
        {path, static_cast<int32_t>(result), Name()});
  }
}

// The program registers itself when started with "/REGSERVER"; it is not waited for.
void TCustomInstallFile::RegisterExeServer() {
  CheckServerDestination();
  const std::string path = DestinationFile();
  TCurrentDirectoryChange directory(GetDestinationPath());
  try {
    platform::StartProgram(path, "/REGSERVER", platform::TWindowShow::wsHidden);
  } catch (const platform::EWin32Error& e) {
    throw IECustomInstallFile(
        "Could not register the ActiveX component, %s, because the WinExec(%s,SW_HIDE) function returned a "
        "value < 32. The file component is %s. The following value is the value of the GetLastError "
        "function: "
        "%d",
        {path, "\"" + path + "\" /REGSERVER", Name(), e.ErrorCode()});
  }
}

}  // namespace model
