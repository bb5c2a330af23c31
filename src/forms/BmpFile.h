#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace forms {

// A device-independent bitmap read from the bytes of a .bmp file: a BITMAPINFO (40-byte header,
// colour masks, palette) ready for GDI, and the pixel rows. Every field is read little-endian and
// every size is checked against the data, so that a damaged picture is an error, not a read past
// its end.
struct TDibImage {
  std::vector<uint8_t> info;
  std::vector<uint8_t> pixels;
  int32_t width = 0;
  int32_t height = 0;  // negative for rows stored top-down
};

// Raises EInvalidGraphic naming what is wrong.
TDibImage ParseBmpFile(std::span<const uint8_t> data);

// The bytes of a .bmp file for a packed device-independent bitmap (a bitmap resource: header,
// masks, palette and pixels without the 14-byte file header). Raises EInvalidGraphic when the
// header is too short to tell where the pixels start.
std::vector<uint8_t> BmpFileFromPackedDib(std::span<const uint8_t> dib);

}  // namespace forms
