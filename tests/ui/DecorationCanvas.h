/*
 * Gives tests an off-screen drawing surface of a chosen size, filled with a background colour,
 * whose device context a control's canvas can paint on and whose pixels can then be read back
 * singly or as a set of distinct colours.
 */
#pragma once

#include "base/WindowsApi.h"

#include <cstdint>
#include <set>

#include "forms/Canvas.h"

namespace uitest {

// A 32-bit memory bitmap with a canvas on it, so that what a control paints can be read back
// pixel by pixel.
class TPixelCanvas {
 public:
  TPixelCanvas(int width, int height, COLORREF background = RGB(0, 0, 0))
      : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    // With 32 bits a pixel each channel keeps its full eight bits, so RGB(127, 0, 128) reads back
    // exactly as painted.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
    HBRUSH brush = CreateSolidBrush(background);
    RECT all{0, 0, width, height};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  ~TPixelCanvas() {
    // The order matters: GDI does not delete a bitmap that is still selected into a device
    // context, so the original one goes back first.
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  TPixelCanvas(const TPixelCanvas&) = delete;
  TPixelCanvas& operator=(const TPixelCanvas&) = delete;

  HDC Dc() const { return dc_; }
  COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }
  std::set<COLORREF> Colors() const {
    std::set<COLORREF> colors;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) colors.insert(Pixel(x, y));
    }
    return colors;
  }

 private:
  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

}  // namespace uitest
