#pragma once

#include "base/WindowsApi.h"

#include <commctrl.h>

#include "base/UniqueHandle.h"
#include "forms/CommonControlsLibrary.h"

namespace forms {

struct TWindowHandleTraits {
  using Handle = HWND;
  static Handle None() { return nullptr; }
  static bool IsValid(Handle handle) { return handle != nullptr; }
  static void Close(Handle handle) { DestroyWindow(handle); }
};

// Owns a window and destroys it when it goes. Release gives it up when the window is already
// being destroyed.
using TWindowHandle = base::TUniqueHandle<TWindowHandleTraits>;

template <class H>
struct TGdiHandleTraits {
  using Handle = H;
  static Handle None() { return nullptr; }
  static bool IsValid(Handle handle) { return handle != nullptr; }
  static void Close(Handle handle) { DeleteObject(handle); }
};

// Owns a GDI object (font, bitmap, brush, pen) and deletes it when it goes.
template <class H>
using TGdiHandle = base::TUniqueHandle<TGdiHandleTraits<H>>;

using TFontHandle = TGdiHandle<HFONT>;
using TBitmapHandle = TGdiHandle<HBITMAP>;
using TBrushHandle = TGdiHandle<HBRUSH>;
using TPenHandle = TGdiHandle<HPEN>;

struct TImageListHandleTraits {
  using Handle = HIMAGELIST;
  static Handle None() { return nullptr; }
  static bool IsValid(Handle handle) { return handle != nullptr; }
  static void Close(Handle handle) { comctl::DestroyImageList(handle); }
};

// Owns an image list.
using TImageListHandle = base::TUniqueHandle<TImageListHandleTraits>;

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
