// A library of the stand-in engine: a real PE file with a version resource that the engine's
// other libraries are copies of. It registers nothing but says it did, as the engine's SQL
// library is registered as a server after the install.
#include <windows.h>

extern "C" __declspec(dllexport) HRESULT __stdcall DllRegisterServer();

HRESULT __stdcall DllRegisterServer() {
  return S_OK;
}
