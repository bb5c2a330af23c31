#pragma once

#include <utility>

namespace base {

// Owns a handle of an outside API (a file, a registry key, a window, a GDI object ...) and closes
// it when it goes. Traits says what a handle is and how it is closed:
//
//   struct TFooTraits {
//     using Handle = FOO;
//     static Handle None() { return nullptr; }          // what an empty owner holds
//     static bool IsValid(Handle handle);               // a handle that must be closed
//     static void Close(Handle handle);
//   };
//
// Reset takes the new handle before it closes the old one, so that code the closing runs (a
// window's WM_DESTROY) already sees the owner empty.
template <class Traits>
class TUniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  TUniqueHandle() = default;
  explicit TUniqueHandle(Handle handle) : handle_(handle) {}
  TUniqueHandle(TUniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, Traits::None())) {}
  TUniqueHandle& operator=(TUniqueHandle&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.handle_, Traits::None()));
    return *this;
  }
  TUniqueHandle(const TUniqueHandle&) = delete;
  TUniqueHandle& operator=(const TUniqueHandle&) = delete;
  ~TUniqueHandle() { Reset(); }

  Handle Get() const { return handle_; }
  bool IsValid() const { return Traits::IsValid(handle_); }
  // Gives up ownership without closing.
  Handle Release() { return std::exchange(handle_, Traits::None()); }
  // For an API's out parameter; closes what was held first.
  Handle* Receive() {
    Reset();
    return &handle_;
  }
  void Reset(Handle handle = Traits::None()) {
    Handle old = std::exchange(handle_, handle);
    if (Traits::IsValid(old)) Traits::Close(old);
  }

 private:
  Handle handle_ = Traits::None();
};

}  // namespace base
