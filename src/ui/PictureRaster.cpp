/*
 * Draws simple shapes into an array of pixels and encodes the result as an uncompressed BMP file
 * in memory. The shapes reach the array through SetPixel or BlendPixel, which drop coordinates
 * outside the picture; Pixel does no such check. A drawing can be made large, reduced with
 * Downsampled and then passed to one of the two encoders, which share BmpHeaders and PadRow and
 * write the rows from the bottom up.
 */
#include "ui/PictureRaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace ui {

namespace {

// Rounds to the nearest whole number, then limits it to a byte: 127.5 gives 128, 260 gives 255 and
// -3 gives 0.
uint8_t Channel(double value) {
  return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

TRgb Mix(TRgb under, TRgb over, double alpha) {
  return {Channel(under.r + (over.r - under.r) * alpha), Channel(under.g + (over.g - under.g) * alpha),
          Channel(under.b + (over.b - under.b) * alpha)};
}

// The position in this array is the value stored for a pixel. EncodeBmp16Colours writes the file's
// colour table from the same array, so the two agree.
constexpr std::array<TRgb, 16> kPalette = {vga::kBlack,  vga::kMaroon,  vga::kGreen, vga::kOlive,
                                           vga::kNavy,   vga::kPurple,  vga::kTeal,  vga::kGray,
                                           vga::kSilver, vga::kRed,     vga::kLime,  vga::kYellow,
                                           vga::kBlue,   vga::kFuchsia, vga::kAqua,  vga::kWhite};

uint8_t NearestPaletteIndex(TRgb colour) {
  int best = 0;
  long bestDistance = -1;
  for (size_t i = 0; i < kPalette.size(); ++i) {
    const long dr = colour.r - kPalette[i].r;
    const long dg = colour.g - kPalette[i].g;
    const long db = colour.b - kPalette[i].b;
    const long distance = dr * dr + dg * dg + db * db;
    // Squared distances are enough for comparing. On a tie the earlier entry stays: (64, 0, 0) is
    // 4096 from both black and maroon and becomes black.
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return static_cast<uint8_t>(best);
}

// Low byte first, as BMP files store their numbers, whatever the byte order of the machine.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFFU);
  Put16(out, value >> 16);
}

// The file header and the 40-byte information header of a bottom-up picture without
// compression.
std::vector<uint8_t> BmpHeaders(const TRaster& raster, uint16_t bitCount, uint32_t paletteSize) {
  const auto width = static_cast<uint32_t>(raster.Width());
  const auto height = static_cast<uint32_t>(raster.Height());
  // Rows are rounded up to whole groups of 32 bits: five pixels of 4 bits are 20 bits and take 4
  // bytes. PadRow must fill rows to this same length, or the sizes written here would not match
  // the data.
  const uint32_t stride = (width * bitCount + 31) / 32 * 4;
  // Pixels start after both headers and the colour table: at 118 with 16 colours, at 54 with none.
  const uint32_t offset = 14 + 40 + paletteSize * 4;
  std::vector<uint8_t> out;
  Put16(out, 0x4D42);
  Put32(out, offset + stride * height);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, width);
  Put32(out, height);
  Put16(out, 1);
  Put16(out, bitCount);
  Put32(out, 0);  // no compression
  Put32(out, stride * height);
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  Put32(out, paletteSize);
  Put32(out, 0);
  return out;
}

void PadRow(std::vector<uint8_t>& out, size_t rowStart) {
  while ((out.size() - rowStart) % 4 != 0) out.push_back(0);
}

}  // namespace

TRaster::TRaster(int width, int height, TRgb fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

// Reads without a bounds check, so x and y must lie inside the picture.
TRgb TRaster::Pixel(int x, int y) const {
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void TRaster::SetPixel(int x, int y, TRgb colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = colour;
}

void TRaster::BlendPixel(int x, int y, TRgb colour, double alpha) {
  // Needed although SetPixel checks as well, because Pixel is read first.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  SetPixel(x, y, alpha >= 1.0 ? colour : Mix(Pixel(x, y), colour, alpha));
}

void TRaster::FillRect(int left, int top, int right, int bottom, TRgb colour) {
  for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, width_); ++x) SetPixel(x, y, colour);
  }
}

void TRaster::FrameRect(int left, int top, int right, int bottom, TRgb colour) {
  FillRect(left, top, right, top + 1, colour);
  FillRect(left, bottom - 1, right, bottom, colour);
  FillRect(left, top, left + 1, bottom, colour);
  FillRect(right - 1, top, right, bottom, colour);
}

// Bresenham's algorithm in whole numbers, with both end points drawn. From (0, 0) to (3, 1) it
// sets (0, 0), (1, 0), (2, 1) and (3, 1).
void TRaster::Line(int x0, int y0, int x1, int y1, TRgb colour) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    SetPixel(x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

void TRaster::FillPolygon(std::initializer_list<TPointF> points, TRgb colour, double alpha) {
  const std::vector<TPointF> p(points);
  if (p.size() < 3) return;
  for (int y = 0; y < height_; ++y) {
    const double cy = y + 0.5;
    std::vector<double> crossings;
    for (size_t i = 0; i < p.size(); ++i) {
      const TPointF& a = p[i];
      const TPointF& b = p[(i + 1) % p.size()];
      // Each edge includes its upper end and excludes its lower one, so a corner where the outline
      // passes on downwards counts once, and level edges don't count. Crossings therefore come in
      // pairs.
      if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy)) {
        crossings.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // A pixel is filled when its centre lies from the left crossing up to, but not including,
      // the right one: 2.5 and 5.5 fill pixels 2 to 4. Shapes sharing an edge thus don't blend the
      // same pixel twice.
      for (int x = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5)));
           x < width_ && x + 0.5 < crossings[i + 1]; ++x) {
        BlendPixel(x, y, colour, alpha);
      }
    }
  }
}

void TRaster::FillEllipse(double cx, double cy, double rx, double ry, TRgb colour, double alpha) {
  if (rx <= 0 || ry <= 0) return;
  // The box is a pixel wider than the ellipse on each side, to make up for the cut to whole
  // numbers; the test of the pixel's centre decides.
  for (int y = std::max(0, static_cast<int>(cy - ry) - 1);
       y <= std::min(height_ - 1, static_cast<int>(cy + ry) + 1); ++y) {
    for (int x = std::max(0, static_cast<int>(cx - rx) - 1);
         x <= std::min(width_ - 1, static_cast<int>(cx + rx) + 1); ++x) {
      const double nx = (x + 0.5 - cx) / rx;
      const double ny = (y + 0.5 - cy) / ry;
      if (nx * nx + ny * ny <= 1.0) BlendPixel(x, y, colour, alpha);
    }
  }
}

void TRaster::VerticalGradient(int top, int bottom, TRgb from, TRgb to) {
  for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
    // Measured from the unclipped top, so clipping doesn't shift the colours. Five rows get 0,
    // 0.25, 0.5, 0.75 and 1; a single row gets the first colour.
    const double t = bottom - top > 1 ? static_cast<double>(y - top) / (bottom - top - 1) : 0.0;
    const TRgb colour = Mix(from, to, t);
    for (int x = 0; x < width_; ++x) SetPixel(x, y, colour);
  }
}

TRaster TRaster::Downsampled(int factor) const {
  // Whole-number division drops a remainder: at factor 4, a width of 10 gives 2 pixels and the
  // last two columns go unused.
  TRaster result(width_ / factor, height_ / factor, TRgb{});
  const double count = static_cast<double>(factor) * factor;
  for (int y = 0; y < result.height_; ++y) {
    for (int x = 0; x < result.width_; ++x) {
      double r = 0;
      double g = 0;
      double b = 0;
      for (int sy = 0; sy < factor; ++sy) {
        for (int sx = 0; sx < factor; ++sx) {
          const TRgb p = Pixel(x * factor + sx, y * factor + sy);
          r += p.r;
          g += p.g;
          b += p.b;
        }
      }
      result.SetPixel(x, y, TRgb{Channel(r / count), Channel(g / count), Channel(b / count)});
    }
  }
  return result;
}

std::vector<uint8_t> EncodeBmp16Colours(const TRaster& raster) {
  std::vector<uint8_t> out = BmpHeaders(raster, 4, 16);
  for (const TRgb& colour : kPalette) {
    out.push_back(colour.b);
    out.push_back(colour.g);
    out.push_back(colour.r);
    out.push_back(0);
  }
  for (int y = raster.Height() - 1; y >= 0; --y) {
    const size_t rowStart = out.size();
    for (int x = 0; x < raster.Width(); x += 2) {
      const auto high = static_cast<uint8_t>(NearestPaletteIndex(raster.Pixel(x, y)) << 4);
      // The left pixel takes the high four bits. With an odd width, the last byte's low half is
      // filled with 0.
      const uint8_t low = x + 1 < raster.Width() ? NearestPaletteIndex(raster.Pixel(x + 1, y)) : 0;
      out.push_back(static_cast<uint8_t>(high | low));
    }
    PadRow(out, rowStart);
  }
  return out;
}

std::vector<uint8_t> EncodeBmp16Bit(const TRaster& raster) {
  // An ordered dither spreads the 8 levels that five bits drop over neighbouring pixels, so that
  // gradients show no bands.
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  std::vector<uint8_t> out = BmpHeaders(raster, 16, 0);
  for (int y = raster.Height() - 1; y >= 0; --y) {
    const size_t rowStart = out.size();
    for (int x = 0; x < raster.Width(); ++x) {
      const TRgb p = raster.Pixel(x, y);
      // Halving gives thresholds from 0 to 7, each twice per 4 x 4 block. A channel of 100 becomes
      // 13 where the threshold is 4 or more and 12 elsewhere, which averages 12.5, exactly 100 /
      // 8.
      const int threshold = kBayer[y % 4][x % 4] / 2;
      auto five = [threshold](uint8_t channel) {
        // The limit keeps bright channels from overflowing into the neighbouring five bits: 250 +
        // 7 would give 32.
        return static_cast<uint32_t>(std::min(channel + threshold, 255) >> 3);
      };
      Put16(out, five(p.r) << 10 | five(p.g) << 5 | five(p.b));
    }
    PadRow(out, rowStart);
  }
  return out;
}

}  // namespace ui
