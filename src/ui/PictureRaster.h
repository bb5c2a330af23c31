#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace ui {

struct TRgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  bool operator==(const TRgb&) const = default;
};

struct TPointF {
  double x = 0;
  double y = 0;
};

// A picture in memory for the dialogs' own drawings: flat shapes sampled at pixel centres, and
// a downsampling step that turns a drawing made at several times the size into one with smooth
// edges. Coordinates outside the picture are clipped.
class TRaster {
 public:
  TRaster(int width, int height, TRgb fill);

  int Width() const { return width_; }
  int Height() const { return height_; }
  TRgb Pixel(int x, int y) const;
  void SetPixel(int x, int y, TRgb colour);
  // Mixes colour over the pixel; alpha 0 keeps it, 1 replaces it.
  void BlendPixel(int x, int y, TRgb colour, double alpha);

  // Right and bottom are exclusive.
  void FillRect(int left, int top, int right, int bottom, TRgb colour);
  void FrameRect(int left, int top, int right, int bottom, TRgb colour);
  void Line(int x0, int y0, int x1, int y1, TRgb colour);
  void FillPolygon(std::initializer_list<TPointF> points, TRgb colour, double alpha = 1.0);
  void FillEllipse(double cx, double cy, double rx, double ry, TRgb colour, double alpha = 1.0);
  // Between top and bottom, from one colour to the other.
  void VerticalGradient(int top, int bottom, TRgb from, TRgb to);

  // The picture at 1/factor of the size, each pixel the mean of its factor x factor block.
  TRaster Downsampled(int factor) const;

 private:
  int width_;
  int height_;
  std::vector<TRgb> pixels_;
};

// The bytes of a .bmp file of the raster: 4 bits per pixel with the standard 16-colour palette
// (each pixel the nearest of its colours), or 16 bits per pixel (5 bits for each of red, green
// and blue).
std::vector<uint8_t> EncodeBmp16Colours(const TRaster& raster);
std::vector<uint8_t> EncodeBmp16Bit(const TRaster& raster);

// The standard 16 colours.
namespace vga {
inline constexpr TRgb kBlack{0, 0, 0};
inline constexpr TRgb kMaroon{128, 0, 0};
inline constexpr TRgb kGreen{0, 128, 0};
inline constexpr TRgb kOlive{128, 128, 0};
inline constexpr TRgb kNavy{0, 0, 128};
inline constexpr TRgb kPurple{128, 0, 128};
inline constexpr TRgb kTeal{0, 128, 128};
inline constexpr TRgb kGray{128, 128, 128};
inline constexpr TRgb kSilver{192, 192, 192};
inline constexpr TRgb kRed{255, 0, 0};
inline constexpr TRgb kLime{0, 255, 0};
inline constexpr TRgb kYellow{255, 255, 0};
inline constexpr TRgb kBlue{0, 0, 255};
inline constexpr TRgb kFuchsia{255, 0, 255};
inline constexpr TRgb kAqua{0, 255, 255};
inline constexpr TRgb kWhite{255, 255, 255};
}  // namespace vga

}  // namespace ui
