#pragma once

#include <cstdint>
#include <vector>

namespace ui {

// The dialogs' own pictures, drawn in code, each as the bytes of a .bmp file. The small ones
// have 16 colours and a fuchsia background in their bottom-left pixel, the transparent colour
// of glyphs and of transparent images.

// The installer's side picture of the wizard pages: 117 x 290, 16 bits per pixel.
std::vector<uint8_t> InstallSidePicture();
// The copy window's extraction picture (36 x 37) and transfer picture (37 x 36).
std::vector<uint8_t> UnZipPicture();
std::vector<uint8_t> TransferPicture();
// The status window's picture: a page under a magnifying glass, 32 x 32.
std::vector<uint8_t> StatusPicture();
// The change-disk prompt's picture: a disk going into a drive, 57 x 113.
std::vector<uint8_t> ChangeDiskPicture();
// The Cancel buttons' glyph: two 16 x 16 images side by side, usable and disabled.
std::vector<uint8_t> CancelGlyph();

}  // namespace ui
