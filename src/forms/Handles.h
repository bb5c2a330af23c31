#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <utility>

namespace forms {

// Owns a window and destroys it when it goes.
class TWindowHandle {
 public:
  TWindowHandle() = default;
  explicit TWindowHandle(HWND handle) : handle_(handle) {}
  TWindowHandle(TWindowHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  TWindowHandle& operator=(TWindowHandle&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  TWindowHandle(const TWindowHandle&) = delete;
  TWindowHandle& operator=(const TWindowHandle&) = delete;
  ~TWindowHandle() { Reset(); }

  HWND Get() const { return handle_; }
  // Gives up ownership without destroying (the window is already being destroyed).
  HWND Release() { return std::exchange(handle_, nullptr); }
  void Reset(HWND handle = nullptr) {
    HWND old = std::exchange(handle_, handle);
    if (old != nullptr) DestroyWindow(old);
  }

 private:
  HWND handle_ = nullptr;
};

// Owns a GDI object (font, bitmap, brush, pen) and deletes it when it goes.
template <class H>
class TGdiHandle {
 public:
  TGdiHandle() = default;
  explicit TGdiHandle(H handle) : handle_(handle) {}
  TGdiHandle(TGdiHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  TGdiHandle& operator=(TGdiHandle&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  TGdiHandle(const TGdiHandle&) = delete;
  TGdiHandle& operator=(const TGdiHandle&) = delete;
  ~TGdiHandle() { Reset(); }

  H Get() const { return handle_; }
  void Reset(H handle = nullptr) {
    H old = std::exchange(handle_, handle);
    if (old != nullptr) DeleteObject(old);
  }

 private:
  H handle_ = nullptr;
};

using TFontHandle = TGdiHandle<HFONT>;
using TBitmapHandle = TGdiHandle<HBITMAP>;
using TBrushHandle = TGdiHandle<HBRUSH>;
using TPenHandle = TGdiHandle<HPEN>;

// Owns an image list.
class TImageListHandle {
 public:
  TImageListHandle() = default;
  explicit TImageListHandle(HIMAGELIST handle) : handle_(handle) {}
  TImageListHandle(TImageListHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  TImageListHandle& operator=(TImageListHandle&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  TImageListHandle(const TImageListHandle&) = delete;
  TImageListHandle& operator=(const TImageListHandle&) = delete;
  ~TImageListHandle() { Reset(); }

  HIMAGELIST Get() const { return handle_; }
  void Reset(HIMAGELIST handle = nullptr) {
    HIMAGELIST old = std::exchange(handle_, handle);
    if (old != nullptr) ImageList_Destroy(old);
  }

 private:
  HIMAGELIST handle_ = nullptr;
};

// A device context of the screen, released when it goes; for measuring text before a window
// exists.
class TScreenDC {
 public:
  TScreenDC() : dc_(GetDC(nullptr)) {}
  TScreenDC(const TScreenDC&) = delete;
  TScreenDC& operator=(const TScreenDC&) = delete;
  ~TScreenDC() {
    if (dc_ != nullptr) ReleaseDC(nullptr, dc_);
  }
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

// Selects a GDI object into a DC for one scope and puts the previous one back.
class TSelectObject {
 public:
  TSelectObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  TSelectObject(const TSelectObject&) = delete;
  TSelectObject& operator=(const TSelectObject&) = delete;
  ~TSelectObject() { SelectObject(dc_, old_); }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace forms
