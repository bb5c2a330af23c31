#include "engine/ProjectResource.h"

#include "base/WindowsApi.h"

#include "base/Exceptions.h"
#include "base/Unicode.h"

namespace engine {

std::string LoadProjectResource(const wchar_t* name) {
  // Resources of the program file itself, never of a library found by name.
  HMODULE program = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(program, name, MAKEINTRESOURCEW(10));  // RT_RCDATA
  HGLOBAL loaded = resource != nullptr ? LoadResource(program, resource) : nullptr;
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) {
    throw base::EReadError("The program carries no project resource %s", {base::Narrow(name)});
  }
  const DWORD size = SizeofResource(program, resource);
  return std::string(static_cast<const char*>(bytes), size);
}

}  // namespace engine
