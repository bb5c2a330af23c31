#pragma once

#include "base/WindowsApi.h"

#include "base/UniqueHandle.h"

namespace platform {

struct TKernelHandleTraits {
  using Handle = HANDLE;
  static Handle None() { return nullptr; }
  // Both conventions of "no handle" count: CreateFile returns INVALID_HANDLE_VALUE, others NULL.
  static bool IsValid(Handle handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
  static void Close(Handle handle) { CloseHandle(handle); }
};

// Owns a kernel object handle (process, thread, file) and closes it when it goes.
using TOwnedHandle = base::TUniqueHandle<TKernelHandleTraits>;

}  // namespace platform
