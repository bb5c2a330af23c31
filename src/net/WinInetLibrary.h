#pragma once

#include "base/WindowsApi.h"

#include <wininet.h>

#include <string>

namespace net {

// The WinInet procedures a net location calls, looked up by name in the loaded library.
struct TWinInetProcedures {
  using TInternetOpenA = HINTERNET(WINAPI*)(LPCSTR, DWORD, LPCSTR, LPCSTR, DWORD);
  using TInternetConnectA = HINTERNET(WINAPI*)(HINTERNET, LPCSTR, INTERNET_PORT, LPCSTR, LPCSTR, DWORD, DWORD,
                                               DWORD_PTR);
  using TFtpSetCurrentDirectoryA = BOOL(WINAPI*)(HINTERNET, LPCSTR);
  using TInternetCloseHandle = BOOL(WINAPI*)(HINTERNET);
  using TInternetQueryDataAvailable = BOOL(WINAPI*)(HINTERNET, LPDWORD, DWORD, DWORD_PTR);
  using TInternetReadFile = BOOL(WINAPI*)(HINTERNET, LPVOID, DWORD, LPDWORD);
  using TFtpOpenFileA = HINTERNET(WINAPI*)(HINTERNET, LPCSTR, DWORD, DWORD, DWORD_PTR);
  using THttpOpenRequestA = HINTERNET(WINAPI*)(HINTERNET, LPCSTR, LPCSTR, LPCSTR, LPCSTR, LPCSTR*, DWORD,
                                               DWORD_PTR);
  using THttpSendRequestA = BOOL(WINAPI*)(HINTERNET, LPCSTR, DWORD, LPVOID, DWORD);
  using THttpQueryInfoA = BOOL(WINAPI*)(HINTERNET, DWORD, LPVOID, LPDWORD, LPDWORD);

  TInternetOpenA InternetOpenA = nullptr;
  TInternetConnectA InternetConnectA = nullptr;
  TFtpSetCurrentDirectoryA FtpSetCurrentDirectoryA = nullptr;
  TInternetCloseHandle InternetCloseHandle = nullptr;
  TInternetQueryDataAvailable InternetQueryDataAvailable = nullptr;
  TInternetReadFile InternetReadFile = nullptr;
  TFtpOpenFileA FtpOpenFileA = nullptr;
  THttpOpenRequestA HttpOpenRequestA = nullptr;
  THttpSendRequestA HttpSendRequestA = nullptr;
  THttpQueryInfoA HttpQueryInfoA = nullptr;
};

using TInternetGetLastResponseInfoA = BOOL(WINAPI*)(LPDWORD, LPSTR, LPDWORD);

// The file the net locations load WinInet from: "WININET.DLL" in the system directory, unless
// SetWinInetLibraryPath named another one (tests do, to see a library that cannot be loaded or
// lacks procedures). An empty path restores the system's library.
std::string WinInetLibraryPath();
void SetWinInetLibraryPath(const std::string& fullPath);

// Looks up the procedures in module in their fixed order and returns the response reader with
// them. Raises ENIL_FailLoadDLLProc naming the first one that is missing.
TInternetGetLastResponseInfoA BindWinInetProcedures(HMODULE module, TWinInetProcedures& procedures);

// The response reader every location shares; nullptr until a location has bound the library, and
// again after the last bound location let it go.
TInternetGetLastResponseInfoA SharedResponseReader();
void SetSharedResponseReader(TInternetGetLastResponseInfoA reader);

// The server's last response text as the shared reader gives it, or "" when there is none.
std::string LastServerResponse();

}  // namespace net
