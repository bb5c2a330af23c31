/*
 * Tests bitmaps and the canvas without any image files. BmpFile builds a .bmp in memory with the
 * little-endian writers Put16 and Put32; the tests load it whole or damage chosen bytes first and
 * compare the exact error text. The canvas test draws into a memory bitmap through a device
 * context and reads single pixels back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "forms/Bitmap.h"
#include "forms/Canvas.h"
#include "forms/FormsErrors.h"
#include "forms/Handles.h"

namespace {

// Low byte first, the byte order of .bmp files: 0x4D42 comes out as 42 4D, the letters BM.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 0; s < 32; s += 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// A .bmp file of width x height pixels at bitCount bits, all pixel bytes 0x80.
std::vector<uint8_t> BmpFile(int32_t width, int32_t height, uint16_t bitCount, uint32_t colors = 0) {
  // Rows are padded to a multiple of 4 bytes: 117 pixels at 4 bits are 468 bits, (468 + 31) / 32 =
  // 15 units of 4 bytes, so 60 bytes.
  const uint32_t stride = (static_cast<uint32_t>(width) * bitCount + 31) / 32 * 4;
  // A negative height means rows stored from the top down; the row count is its absolute value.
  const uint32_t rows = static_cast<uint32_t>(height < 0 ? -height : height);
  // Up to 8 bits a pixel needs a palette of 4-byte entries, 2 to the power of bitCount unless
  // colors gives a number: 16 entries or 64 bytes at 4 bits, none at 24.
  const uint32_t palette = (bitCount <= 8 ? (colors != 0 ? colors : 1U << bitCount) : 0) * 4;
  std::vector<uint8_t> out;
  Put16(out, 0x4D42);
  // 54 is the 14-byte file header plus the 40-byte info header. For 117 x 290 at 4 bits the size
  // is 54 + 64 + 60 * 290 = 17518.
  Put32(out, 54 + palette + stride * rows);
  Put32(out, 0);
  // The offset of the pixels; it lands at byte 10 of the file, which a test below overwrites.
  Put32(out, 54 + palette);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(width));
  Put32(out, static_cast<uint32_t>(height));
  Put16(out, 1);
  Put16(out, bitCount);
  Put32(out, 0);
  Put32(out, stride * rows);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, colors);
  Put32(out, 0);
  out.insert(out.end(), palette, 0x40);
  out.insert(out.end(), stride * rows, 0x80);
  return out;
}

TEST(GraphicsTest, BitmapsLoadFromBmpDataAndCopyIndependently) {
  forms::TBitmap bitmap;
  EXPECT_TRUE(bitmap.Empty());
  int changes = 0;
  bitmap.OnChange = [&] { ++changes; };
  bitmap.LoadFromData(BmpFile(117, 290, 4));
  EXPECT_FALSE(bitmap.Empty());
  EXPECT_EQ(bitmap.Width(), 117);
  EXPECT_EQ(bitmap.Height(), 290);
  EXPECT_EQ(changes, 1);
  forms::TBitmap copy;
  copy.Assign(bitmap);
  // The copy has a handle of its own with equal data, so clearing the source must leave it filled.
  EXPECT_NE(copy.Handle(), bitmap.Handle());
  EXPECT_EQ(copy.Width(), 117);
  EXPECT_EQ(copy.Data(), bitmap.Data());
  bitmap.Clear();
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_FALSE(copy.Empty());
  forms::TBitmap topDown;
  // The height of -2 sets the row order; the bitmap reports it as 2.
  topDown.LoadFromData(BmpFile(3, -2, 24));
  EXPECT_EQ(topDown.Height(), 2);
}

TEST(GraphicsTest, DamagedBmpDataNamesTheFault) {
  std::vector<uint8_t> badSignature = BmpFile(2, 2, 24);
  badSignature[0] = 'X';
  std::vector<uint8_t> truncated = BmpFile(4, 4, 24);
  // 4 pixels at 24 bits take 12 bytes a row, so the file has 54 + 48 = 102 bytes and 101 after the
  // cut, the number in the message.
  truncated.resize(truncated.size() - 1);
  std::vector<uint8_t> pointsIntoHeader = BmpFile(2, 2, 24);
  // The offset was 54, held in its lowest byte alone, so this one write turns it into 20, inside
  // the headers.
  pointsIntoHeader[10] = 20;
  struct TCase {
    std::vector<uint8_t> data;
    const char* message;
  };
  const TCase cases[] = {
      {{'B', 'M', 0},
       "Bitmap image is not valid: the pixel offset at offset 10 lies beyond the end of the data (3 bytes)"},
      {badSignature, "Bitmap image is not valid: the data does not start with \"BM\""},
      {truncated,
       "Bitmap image is not valid: the pixel data at offset 54 lies beyond the end of the data (101 bytes)"},
      {pointsIntoHeader, "Bitmap image is not valid: the pixel offset 20 points into the header"},
      {BmpFile(2, 2, 7), "Bitmap image is not valid: bit count 7"},
      {BmpFile(0, 2, 24), "Bitmap image is not valid: size 0 x 2"},
      {BmpFile(2, 2, 8, 300), "Bitmap image is not valid: colour count 300"},
  };
  for (const TCase& c : cases) {
    forms::TBitmap bitmap;
    try {
      bitmap.LoadFromData(c.data);
      // ADD_FAILURE, unlike FAIL, does not leave the test, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const forms::EInvalidGraphic& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // A failed load must not leave a half-read image behind.
    EXPECT_TRUE(bitmap.Empty());
  }
}

// Draws into a 32-bit memory bitmap and reads the pixels back.
TEST(GraphicsTest, CanvasFillsPolygonsAndMeasuresText) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = 40;
  // The negative height puts the top row first in memory.
  info.bmiHeader.biHeight = -40;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  forms::TBitmapHandle surface(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  HDC dc = CreateCompatibleDC(nullptr);
  {
    // The inner block ends the canvas and the selection, which both use dc, before DeleteDC
    // destroys it.
    forms::TSelectObject select(dc, surface.Get());
    forms::TCanvas canvas(dc);
    canvas.SetBrushColor(forms::clRed);
    canvas.FillRect(forms::TRect{0, 0, 40, 40});
    canvas.SetBrushColor(forms::clBlue);
    canvas.SetPenColor(forms::clBlue);
    // The square covers (30, 30) but not (5, 5), so one checked pixel turns blue and the other
    // keeps the red of the fill.
    canvas.Polygon({{20, 20}, {39, 20}, {39, 39}, {20, 39}});
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 30, 30), RGB(0, 0, 255));
    canvas.Font().SetName("Arial");
    // A negative height sets the character height without the internal leading, so the measured
    // line is at least 24 pixels high.
    canvas.Font().SetHeight(-24);
    const forms::TPoint small = canvas.TextExtent("Ш");
    const forms::TPoint wide = canvas.TextExtent("ШШШШ");
    EXPECT_GT(small.X, 0);
    EXPECT_GE(small.Y, 24);
    // The one pixel less allows for rounding in the width of the longer text.
    EXPECT_GE(wide.X, 4 * small.X - 1);
    canvas.SetBrushStyle(forms::TBrushStyle::bsClear);
    canvas.Font().SetColor(forms::clWhite);
    canvas.TextOutAngle(0, 39, "ШШ", 900);  // upwards along the left edge
  }
  DeleteDC(dc);
}

}  // namespace
