#pragma once

#include <cstdint>
#include <vector>

namespace formsdemo {

// The bytes of a 24-bit .bmp file of the given size: a blue-to-teal gradient with a light
// diagonal band, the kind of side picture the wizard pages carry.
std::vector<uint8_t> MakeSidePicture(int width, int height);

}  // namespace formsdemo
