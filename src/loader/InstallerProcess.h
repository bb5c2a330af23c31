#pragma once

#include "base/WindowsApi.h"

#include <cstdint>
#include <string>
#include <vector>

#include "base/UniqueHandle.h"

namespace loader {

struct TKernelHandleTraits {
  using Handle = HANDLE;
  static Handle None() { return nullptr; }
  static bool IsValid(Handle handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
  static void Close(Handle handle) { CloseHandle(handle); }
};
using TProcessHandle = base::TUniqueHandle<TKernelHandleTraits>;

// Starts program (a full path: nothing is searched for) with arguments, in directory. Raises
// ELoader naming the program and the system's reason when it cannot be started.
TProcessHandle StartInstaller(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& directory);

// Waits for the process to end and returns its exit status.
uint32_t WaitForExit(const TProcessHandle& process);

}  // namespace loader
