/*
 * Builds a .bmp file in memory: the headers, written low byte first by Put16 and Put32, then the
 * rows of pixels, each padded to a multiple of four bytes.
 */
#include "formsdemo/DemoPicture.h"

namespace formsdemo {

namespace {
void Put16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}
}  // namespace

std::vector<uint8_t> MakeSidePicture(int width, int height) {
  // Rounds the row up to four bytes: a width of 117 needs 351 bytes and gets 352, so one padding
  // byte follows each row.
  const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) / 4 * 4;
  const uint32_t imageSize = stride * static_cast<uint32_t>(height);
  std::vector<uint8_t> out;
  Put16(out, 0x4D42);
  Put32(out, 54 + imageSize);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(width));
  Put32(out, static_cast<uint32_t>(height));
  Put16(out, 1);
  Put16(out, 24);
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (int y = 0; y < height; ++y) {  // bottom row first
    for (int x = 0; x < width; ++x) {
      const int band = (x + y) % 64 < 8 ? 60 : 0;
      // Multiplying before dividing keeps the integer gradient from collapsing to 0. The sums stay
      // below 240, so each fits a byte.
      const int blue = 120 + 120 * y / height;
      const int green = 40 + 100 * y / height + band;
      const int red = 20 + band;
      out.push_back(static_cast<uint8_t>(blue));
      out.push_back(static_cast<uint8_t>(green));
      out.push_back(static_cast<uint8_t>(red));
    }
    for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

}  // namespace formsdemo
