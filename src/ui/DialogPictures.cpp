/*
 * Draws the dialogs' small pictures and the installer's side picture in code and hands each back
 * as the bytes of a .bmp file. A picture function fills a TRaster from back to front, so a later
 * shape covers what an earlier one left, and the order of the calls is part of the drawing.
 * Stroke, DownArrow and Sheet are shared pieces that paint straight into the caller's raster. The
 * small pictures start on the transparent colour and are encoded with 16 colours; the side picture
 * is drawn enlarged, shrunk and encoded with 16 bits per pixel. No state outlives a call.
 */
#include "ui/DialogPictures.h"

#include <cmath>

#include "ui/PictureRaster.h"

namespace ui {

using namespace vga;

namespace {

// Sheet also paints with this colour to cut its corner away, which erases whatever the caller drew
// there before.
constexpr TRgb kTransparent = kFuchsia;

// A straight stroke of the given width from a to b.
void Stroke(TRaster& raster, TPointF a, TPointF b, double width, TRgb colour, double alpha = 1.0) {
  // The stroke is a rectangle: (nx, ny) is the normal to a-b, half the width long, added on one
  // side and subtracted on the other. From (21, 21) to (29.5, 29.5) with width 4.2 the normal is
  // about (-1.5, 1.5), so the corners at a are (19.5, 22.5) and (22.5, 19.5). The ends are cut
  // flat at a and b.
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  // Equal end points have no direction, and the divisions below would be by zero.
  if (length == 0) return;
  const double nx = -dy / length * width / 2;
  const double ny = dx / length * width / 2;
  raster.FillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
                     colour, alpha);
}

// A down arrow with a dark outline: shaft from top to the head, head ending at tip.
void DownArrow(TRaster& raster, int centre, int top, int headTop, int tip, int shaftHalf, int headHalf,
               TRgb fill, TRgb outline) {
  // Half a pixel is added so that the axis runs through the middle of the centre column: centre 28
  // gives 28.5, and a shaft half of 2 spans 26.5 to 30.5.
  const auto c = static_cast<double>(centre) + 0.5;
  // The outline is a larger arrow drawn first, and the fill then leaves its rim showing. It
  // reaches one pixel past the shaft and 1.5 past the head and tip, so callers must leave that
  // room.
  raster.FillPolygon({{c - shaftHalf - 1, top - 1.0},
                      {c + shaftHalf + 1, top - 1.0},
                      {c + shaftHalf + 1, static_cast<double>(headTop)},
                      {c + headHalf + 1.5, static_cast<double>(headTop)},
                      {c, tip + 1.5},
                      {c - headHalf - 1.5, static_cast<double>(headTop)},
                      {c - shaftHalf - 1, static_cast<double>(headTop)}},
                     outline);
  // The filled head starts one row below headTop, which keeps a dark row along the top of the
  // head.
  raster.FillPolygon({{c - shaftHalf, static_cast<double>(top)},
                      {c + shaftHalf, static_cast<double>(top)},
                      {c + shaftHalf, headTop + 1.0},
                      {c + headHalf, headTop + 1.0},
                      {c, static_cast<double>(tip)},
                      {c - headHalf, headTop + 1.0},
                      {c - shaftHalf, headTop + 1.0}},
                     fill);
}

// A sheet of paper with lines of text, a folded corner at the top right.
void Sheet(TRaster& raster, int left, int top, int right, int bottom) {
  // The side of the square taken by the folded corner, in pixels.
  const int fold = 5;
  raster.FillRect(left, top, right, bottom, kWhite);
  raster.FrameRect(left, top, right, bottom, kBlack);
  // Each pass clears its row from the diagonal to the right edge and then sets the diagonal pixel.
  // The next pass clears from one column further right, so the pixel just set survives.
  for (int i = 0; i < fold; ++i) {
    raster.FillRect(right - fold + i, top, right, top + i + 1, kTransparent);
    raster.SetPixel(right - fold + i, top + i, kBlack);
  }
  // These two strips close the flap on the left and below; with the diagonal they form its
  // triangle, which the next loop fills with silver.
  raster.FillRect(right - fold, top + 1, right - fold + 1, top + fold, kBlack);
  raster.FillRect(right - fold, top + fold, right, top + fold + 1, kBlack);
  for (int i = 1; i < fold; ++i)
    raster.FillRect(right - fold + 1, top + i, right - fold + i, top + i + 1, kSilver);
  // Lines beside the fold stop short of it, and below it the odd rows end three pixels earlier for
  // a ragged edge. For a sheet from (3, 1) to (23, 28), row 5 ends at 15, row 8 at 20 and row 11
  // at 17.
  for (int y = top + 4; y < bottom - 3; y += 3) {
    const int end = y < top + fold + 2 ? right - fold - 3 : right - 3 - (y % 2) * 3;
    raster.FillRect(left + 3, y, end, y + 1, kGray);
  }
}

}  // namespace

std::vector<uint8_t> InstallSidePicture() {
  // The picture is drawn four times too large, 468 x 1160, and Downsampled brings it back to 117 x
  // 290, which smooths the slanted edges. Coordinates are written in final pixels and multiplied
  // by s.
  constexpr int kScale = 4;
  constexpr double s = kScale;
  TRaster r(117 * kScale, 290 * kScale, TRgb{});
  r.VerticalGradient(0, r.Height(), TRgb{10, 32, 88}, TRgb{36, 112, 172});
  // Soft rays from the upper left.
  r.FillPolygon({{0, 0}, {40 * s, 0}, {117 * s, 150 * s}, {117 * s, 200 * s}}, kWhite, 0.05);
  r.FillPolygon({{0, 0}, {12 * s, 0}, {117 * s, 250 * s}, {90 * s, 290 * s}}, kWhite, 0.05);
  r.FillPolygon({{0, 0}, {0, 30 * s}, {40 * s, 290 * s}, {70 * s, 290 * s}}, kWhite, 0.04);
  // Stars.
  const struct {
    // Position and radius are in final pixels; alpha is the strength of the star's core.
    double x, y, radius, alpha;
  } stars[] = {{18, 22, 1.2, 0.9},  {52, 14, 0.9, 0.7},  {96, 30, 1.3, 0.9},  {80, 62, 0.8, 0.6},
               {30, 70, 1.0, 0.7},  {104, 96, 0.9, 0.6}, {12, 118, 0.8, 0.5}, {64, 104, 1.1, 0.8},
               {40, 140, 0.7, 0.5}, {92, 150, 0.8, 0.5}};
  for (const auto& star : stars) {
    // The faint halo, three times as wide, goes under the core. The first star has a halo of 3.6
    // pixels and a core of 1.2.
    r.FillEllipse(star.x * s, star.y * s, star.radius * 3 * s, star.radius * 3 * s, kWhite, 0.08);
    r.FillEllipse(star.x * s, star.y * s, star.radius * s, star.radius * s, kWhite, star.alpha);
  }
  // A glow behind the box and its shadow on the floor.
  r.FillEllipse(58 * s, 222 * s, 56 * s, 56 * s, TRgb{120, 190, 240}, 0.10);
  r.FillEllipse(58 * s, 222 * s, 40 * s, 40 * s, TRgb{150, 210, 250}, 0.10);
  r.FillEllipse(60 * s, 276 * s, 44 * s, 8 * s, kBlack, 0.25);
  // The box: top, left and right faces.
  const TPointF back{58 * s, 188 * s}, right{94 * s, 206 * s}, front{58 * s, 224 * s}, left{22 * s, 206 * s};
  // The height of the side faces. The front corner at 224 comes down to 272, inside the shadow
  // around 276.
  const double h = 48 * s;
  r.FillPolygon({back, right, front, left}, TRgb{238, 242, 248});
  r.FillPolygon({left, front, {front.x, front.y + h}, {left.x, left.y + h}}, TRgb{236, 136, 36});
  r.FillPolygon({front, right, {right.x, right.y + h}, {front.x, front.y + h}}, TRgb{188, 98, 22});
  // A band and an emblem on the front faces.
  r.FillPolygon({{left.x, left.y + 12 * s},
                 {front.x, front.y + 12 * s},
                 {front.x, front.y + 22 * s},
                 {left.x, left.y + 22 * s}},
                TRgb{250, 250, 252});
  r.FillPolygon({{front.x, front.y + 12 * s},
                 {right.x, right.y + 12 * s},
                 {right.x, right.y + 22 * s},
                 {front.x, front.y + 22 * s}},
                TRgb{204, 210, 220});
  // The emblem's edges fall 10 over a width of 20, the same half slope as the box's left face (18
  // over 36), so it lies flat on the band.
  r.FillPolygon({{30 * s, 222 * s}, {50 * s, 232 * s}, {50 * s, 236 * s}, {30 * s, 226 * s}},
                TRgb{28, 84, 160});
  // The edges of the box.
  const TRgb edge{120, 60, 10};
  Stroke(r, front, {front.x, front.y + h}, 0.8 * s, TRgb{255, 220, 170}, 0.8);
  Stroke(r, left, front, 0.6 * s, kWhite, 0.9);
  Stroke(r, front, right, 0.6 * s, TRgb{200, 205, 215}, 0.9);
  Stroke(r, {left.x, left.y + h}, {front.x, front.y + h}, 0.6 * s, edge, 0.7);
  Stroke(r, {front.x, front.y + h}, {right.x, right.y + h}, 0.6 * s, edge, 0.7);
  // A disc leaning on the box.
  const double dx = 92 * s, dy = 252 * s, dr = 19 * s;
  // The shadow is the disc's own shape moved 1.5 pixels right and down, so just a thin crescent of
  // it shows.
  r.FillEllipse(dx + 1.5 * s, dy + 1.5 * s, dr, dr, kBlack, 0.3);
  r.FillEllipse(dx, dy, dr, dr, TRgb{196, 204, 216});
  // The three tinted wedges meet at the disc's centre, and the hub drawn after them covers the
  // point where they join.
  r.FillPolygon({{dx, dy}, {dx - dr, dy - 0.6 * dr}, {dx - 0.4 * dr, dy - dr}}, TRgb{120, 220, 240}, 0.45);
  r.FillPolygon({{dx, dy}, {dx + dr, dy + 0.5 * dr}, {dx + 0.5 * dr, dy + dr}}, TRgb{240, 150, 220}, 0.40);
  r.FillPolygon({{dx, dy}, {dx + dr, dy - 0.3 * dr}, {dx + dr, dy + 0.2 * dr}}, TRgb{250, 240, 140}, 0.40);
  r.FillEllipse(dx, dy, 7 * s, 7 * s, TRgb{232, 236, 242});
  r.FillEllipse(dx, dy, 3 * s, 3 * s, TRgb{40, 90, 150});
  return EncodeBmp16Bit(r.Downsampled(kScale));
}

std::vector<uint8_t> UnZipPicture() {
  // The shapes keep clear of the bottom-left pixel, which has to stay in the background colour.
  TRaster r(36, 37, kTransparent);
  // The back of an open folder.
  r.FillRect(2, 8, 14, 12, kOlive);
  r.FillRect(3, 9, 13, 12, kYellow);
  r.FillRect(2, 11, 34, 34, kOlive);
  r.FillRect(3, 12, 33, 33, kYellow);
  // A file coming out of it.
  Sheet(r, 8, 2, 26, 26);
  // The front flap.
  r.FillPolygon({{1, 19}, {35, 19}, {33, 35}, {3, 35}}, kOlive);
  r.FillPolygon({{2.2, 20.2}, {33.8, 20.2}, {32, 34}, {4, 34}}, kYellow);
  r.FillRect(4, 21, 32, 22, kWhite);
  // The arrow of extraction.
  DownArrow(r, 28, 1, 9, 16, 2, 5, kLime, kGreen);
  return EncodeBmp16Colours(r);
}

std::vector<uint8_t> TransferPicture() {
  TRaster r(37, 36, kTransparent);
  // A globe with its grid and lands.
  r.FillEllipse(15, 17, 14.5, 14.5, kNavy);
  r.FillEllipse(15, 17, 13.4, 13.4, kBlue);
  r.FillPolygon({{6, 9}, {13, 6}, {17, 10}, {13, 14}, {15, 19}, {10, 22}, {6, 17}}, kGreen);
  r.FillPolygon({{18, 20}, {25, 17}, {27, 23}, {22, 29}, {18, 26}}, kGreen);
  r.FillPolygon({{19, 6}, {24, 7}, {23, 10}, {19, 9}}, kGreen);
  for (int y = 6; y <= 28; y += 11) r.Line(3, y, 27, y, kTeal);
  r.Line(15, 4, 15, 30, kTeal);
  // Draws two curved meridians as the rim of a narrow ellipse, 7 wide and 13.4 high from its
  // centre. On row 17, x = 21 is 6.5 from the axis, d is about 0.86 and the pixel turns teal; x =
  // 20 gives about 0.62 and keeps its colour. Background and navy pixels are spared, so the
  // globe's outline stays whole. This must run before the arrow is drawn, or the arrow's pixels
  // could be recoloured too.
  for (int y = 0; y < 36; ++y) {
    for (int x = 0; x < 37; ++x) {
      const double nx = (x + 0.5 - 15) / 7.0;
      const double ny = (y + 0.5 - 17) / 13.4;
      const double d = nx * nx + ny * ny;
      if (d > 0.85 && d < 1.15 && r.Pixel(x, y) != kTransparent && r.Pixel(x, y) != kNavy)
        r.SetPixel(x, y, kTeal);
    }
  }
  r.FillEllipse(9, 10, 2.5, 2, kAqua);
  // The arrow of the download.
  DownArrow(r, 29, 10, 23, 33, 2, 6, kLime, kGreen);
  return EncodeBmp16Colours(r);
}

std::vector<uint8_t> StatusPicture() {
  TRaster r(32, 32, kTransparent);
  Sheet(r, 3, 1, 23, 28);
  // A magnifying glass over the page.
  Stroke(r, {21, 21}, {29.5, 29.5}, 4.2, kBlack);
  Stroke(r, {21.5, 21.5}, {29, 29}, 2.2, kMaroon);
  r.FillEllipse(17.5, 17.5, 8, 8, kBlack);
  r.FillEllipse(17.5, 17.5, 6.6, 6.6, kSilver);
  r.FillEllipse(17.5, 17.5, 5.4, 5.4, kAqua);
  r.FillEllipse(15.5, 15.5, 2.2, 2.2, kWhite);
  // Two lines of text as seen through the glass, drawn last because the lens has painted over the
  // page.
  r.FillRect(14, 19, 21, 20, kTeal);
  r.FillRect(14, 21, 19, 22, kTeal);
  return EncodeBmp16Colours(r);
}

std::vector<uint8_t> ChangeDiskPicture() {
  TRaster r(57, 113, kTransparent);
  // A disk: body with a cut corner, shutter and label.
  r.FillPolygon({{5, 3}, {48, 3}, {53, 8}, {53, 51}, {5, 51}}, kBlack);
  r.FillPolygon({{6, 4}, {47.6, 4}, {52, 8.4}, {52, 50}, {6, 50}}, kNavy);
  r.FillRect(16, 4, 42, 20, kSilver);
  r.FillRect(16, 19, 42, 20, kGray);
  r.FillRect(34, 7, 39, 17, kNavy);
  r.FillRect(11, 27, 47, 50, kWhite);
  r.FrameRect(11, 27, 47, 50, kGray);
  for (int y = 33; y < 48; y += 4) r.FillRect(14, y, 44, y + 1, kBlue);
  r.FillRect(14, 29, 30, 31, kRed);
  r.FillRect(7, 45, 10, 48, kBlack);
  // The way into the drive.
  DownArrow(r, 28, 56, 68, 78, 3, 8, kLime, kGreen);
  // A drive with its slot, button and light.
  r.FillRect(2, 83, 55, 110, kBlack);
  r.FillRect(2, 83, 54, 109, kWhite);
  r.FillRect(3, 84, 54, 109, kGray);
  r.FillRect(3, 84, 53, 108, kSilver);
  r.FillRect(10, 90, 47, 94, kGray);
  r.FillRect(11, 91, 47, 94, kBlack);
  r.FillRect(11, 93, 47, 94, kGray);
  r.FillRect(9, 100, 19, 104, kGray);
  r.FillRect(9, 100, 18, 103, kWhite);
  r.FillRect(10, 101, 18, 103, kSilver);
  r.FillRect(42, 101, 47, 103, kLime);
  r.FillRect(42, 103, 47, 104, kGreen);
  return EncodeBmp16Colours(r);
}

std::vector<uint8_t> CancelGlyph() {
  TRaster r(32, 16, kTransparent);
  // The offset moves the cross sideways only: 0 is the usable image and 16 the disabled one.
  auto cross = [&r](double offset, TRgb colour) {
    Stroke(r, {offset + 3.5, 3.5}, {offset + 12.5, 12.5}, 2.6, colour);
    Stroke(r, {offset + 12.5, 3.5}, {offset + 3.5, 12.5}, 2.6, colour);
  };
  // The shifted cross goes first and shows as a rim beside the main one. Even shifted by 0.6, the
  // first cross ends near x = 14 and stays out of the second image.
  cross(0.6, kMaroon);
  cross(0, kRed);
  cross(16.8, kWhite);
  cross(16, kGray);
  return EncodeBmp16Colours(r);
}

}  // namespace ui
