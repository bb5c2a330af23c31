/*
 * Converts bitmaps between the .bmp file layout and the forms GDI takes. ParseBmpFile reads the
 * headers through TFieldReader, checks each size before it is used, and only then builds a fresh
 * 40-byte header with masks, palette and pixel rows. BmpFileFromPackedDib goes the other way: it
 * works out where the pixels start and puts a 14-byte file header before the unchanged data. Bad
 * input ends in Invalid, which throws, so no half-filled result is returned.
 */
#include "forms/BmpFile.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "forms/FormsErrors.h"

namespace forms {

namespace {
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kRgb = 0;
constexpr uint32_t kBitFields = 3;
constexpr int64_t kMaxSide = 32767;

[[noreturn]] void Invalid(const std::string& what) {
  throw EInvalidGraphic("Bitmap image is not valid: %s", {what});
}

// An offset into the data as an index; size_t is 64 bits wide on 64-bit Windows only.
template <class T>
size_t ToIndex(T offset) {
  if constexpr (std::is_same_v<T, size_t>) {
    return offset;
  } else {
    return static_cast<size_t>(offset);
  }
}

// Little-endian fields at checked offsets of the picture data.
class TFieldReader {
 public:
  explicit TFieldReader(std::span<const uint8_t> data) : data_(data) {}
  uint16_t U16(uint64_t offset, const char* field) const {
    Need(offset, 2, field);
    const size_t at = ToIndex(offset);  // within the data: Need checked it
    return static_cast<uint16_t>(data_[at] | (data_[at + 1] << 8));
  }
  uint32_t U32(uint64_t offset, const char* field) const {
    Need(offset, 4, field);
    const size_t at = ToIndex(offset);  // within the data: Need checked it
    uint32_t value = 0;
    // Goes from the highest byte down, so the bytes 28 00 00 00 give 0x28, which is 40.
    for (size_t i = 4; i-- > 0;) value = (value << 8) | data_[at + i];
    return value;
  }
  int32_t I32(uint64_t offset, const char* field) const { return static_cast<int32_t>(U32(offset, field)); }
  // The sum is made in 64 bits. The offsets passed here come from 32-bit fields plus small
  // constants, so it cannot wrap round and slip under the data size.
  void Need(uint64_t offset, uint64_t size, const char* field) const {
    if (offset + size > data_.size()) {
      Invalid(std::string(field) + " at offset " + std::to_string(offset) +
              " lies beyond the end of the data (" + std::to_string(data_.size()) + " bytes)");
    }
  }

 private:
  std::span<const uint8_t> data_;
};

void PutU32(std::vector<uint8_t>& out, size_t offset, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) out[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}
void PutU16(std::vector<uint8_t>& out, size_t offset, uint16_t value) {
  out[offset] = static_cast<uint8_t>(value);
  out[offset + 1] = static_cast<uint8_t>(value >> 8);
}
}  // namespace

TDibImage ParseBmpFile(std::span<const uint8_t> data) {
  TFieldReader in(data);
  if (in.U16(0, "the file signature") != 0x4D42) Invalid("the data does not start with \"BM\"");
  const uint32_t pixelOffset = in.U32(10, "the pixel offset");
  const uint32_t headerSize = in.U32(kFileHeaderSize, "the header size");
  if (headerSize != 40 && headerSize != 108 && headerSize != 124) {
    Invalid("unsupported header size " + std::to_string(headerSize));
  }
  // The fixed fields read below end at byte 50, inside the 54 bytes that the smallest header
  // accepted here guarantees.
  in.Need(kFileHeaderSize, headerSize, "the bitmap header");
  const int32_t width = in.I32(18, "the width");
  const int32_t height = in.I32(22, "the height");
  const uint16_t planes = in.U16(26, "the plane count");
  const uint16_t bitCount = in.U16(28, "the bit count");
  const uint32_t compression = in.U32(30, "the compression");
  const uint32_t colorsUsed = in.U32(46, "the colour count");
  // Widened before the sign change, because the lowest int32_t has no positive counterpart in 32
  // bits.
  const int64_t rows = height < 0 ? -static_cast<int64_t>(height) : height;
  if (width <= 0 || width > kMaxSide || rows == 0 || rows > kMaxSide) {
    Invalid("size " + std::to_string(width) + " x " + std::to_string(height));
  }
  if (planes != 1) Invalid("plane count " + std::to_string(planes));
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) {
    Invalid("bit count " + std::to_string(bitCount));
  }
  // Masks are accepted for 16 and 32 bits only; with another depth the same compression value is
  // rejected below.
  const bool bitFields = compression == kBitFields && (bitCount == 16 || bitCount == 32);
  if (compression != kRgb && !bitFields) Invalid("unsupported compression " + std::to_string(compression));

  const uint32_t maxColors = bitCount <= 8 ? (1U << bitCount) : 0;
  // A count of 0 means the full palette: 256 entries at 8 bits, 16 at 4 bits. Above 8 bits the
  // palette is dropped, whatever the file says.
  const uint32_t colors = bitCount <= 8 ? (colorsUsed != 0 ? colorsUsed : maxColors) : 0;
  if (colors > maxColors) Invalid("colour count " + std::to_string(colorsUsed));
  // Masks follow a 40-byte header; the larger headers hold them inside.
  const uint64_t masksOffset = kFileHeaderSize + kInfoHeaderSize;
  // Header sizes 108 and 124 already contain the masks, so only a 40-byte header moves the
  // palette: from 54 to 66 when masks are present.
  const uint64_t paletteOffset = kFileHeaderSize + headerSize + (bitFields && headerSize == 40 ? 12 : 0);
  in.Need(paletteOffset, uint64_t{colors} * 4, "the palette");

  // Rows are padded to whole 32-bit units. A width of 3 at 24 bits is 72 bits: (72 + 31) / 32 = 3
  // units, so 12 bytes.
  const uint64_t stride = (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4;
  const uint64_t imageSize = stride * static_cast<uint64_t>(rows);
  // A gap between palette and pixels is allowed, an overlap is not.
  if (pixelOffset < paletteOffset + uint64_t{colors} * 4) {
    Invalid("the pixel offset " + std::to_string(pixelOffset) + " points into the header");
  }
  in.Need(pixelOffset, imageSize, "the pixel data");

  TDibImage image;
  image.width = width;
  image.height = height;
  const size_t masksSize = bitFields ? 12 : 0;
  // Filled with zeros, so the header fields not written below stay 0.
  image.info.assign(kInfoHeaderSize + masksSize + size_t{colors} * 4, 0);
  PutU32(image.info, 0, kInfoHeaderSize);
  PutU32(image.info, 4, static_cast<uint32_t>(width));
  PutU32(image.info, 8, static_cast<uint32_t>(height));
  PutU16(image.info, 12, 1);
  PutU16(image.info, 14, bitCount);
  PutU32(image.info, 16, bitFields ? kBitFields : kRgb);
  // The cast loses nothing: the largest picture allowed, 32767 x 32767 at 32 bits, takes 131068 *
  // 32767 = 4294705156 bytes, still below 2^32.
  PutU32(image.info, 20, static_cast<uint32_t>(imageSize));
  PutU32(image.info, 32, colors);
  // Three masks of four bytes. They lie at offset 54 both after a 40-byte header and inside a
  // larger one, so one offset serves both.
  for (size_t i = 0; i < masksSize; i += 4)
    PutU32(image.info, kInfoHeaderSize + i, in.U32(masksOffset + i, "a colour mask"));
  const auto paletteBegin = data.begin() + static_cast<std::ptrdiff_t>(paletteOffset);
  std::copy(paletteBegin, paletteBegin + static_cast<std::ptrdiff_t>(colors * 4),
            image.info.begin() + static_cast<std::ptrdiff_t>(kInfoHeaderSize + masksSize));
  const auto pixelBegin = data.begin() + static_cast<std::ptrdiff_t>(pixelOffset);
  // Rows are copied in file order; the sign kept in the height tells which end comes first.
  image.pixels.assign(pixelBegin, pixelBegin + static_cast<std::ptrdiff_t>(imageSize));
  return image;
}

std::vector<uint8_t> BmpFileFromPackedDib(std::span<const uint8_t> dib) {
  const TFieldReader in(dib);
  const uint32_t headerSize = in.U32(0, "the header size");
  in.Need(0, kInfoHeaderSize, "the bitmap header");
  const uint16_t bitCount = in.U16(14, "the bit count");
  const uint32_t compression = in.U32(16, "the compression");
  const uint32_t colorsUsed = in.U32(32, "the colour count");
  // The pixels follow the header, the masks of a 40-byte header and the palette.
  uint64_t pixelOffset = kFileHeaderSize + uint64_t{headerSize};
  if (headerSize == kInfoHeaderSize && compression == kBitFields) pixelOffset += 12;
  // An 8-bit bitmap with a 40-byte header and a colour count of 0 gets 14 + 40 + 4 * 256 = 1078 as
  // its pixel offset.
  if (bitCount <= 8) pixelOffset += 4 * uint64_t{colorsUsed != 0 ? colorsUsed : (1U << bitCount)};
  const uint64_t fileSize = kFileHeaderSize + uint64_t{dib.size()};
  // The upper limit is there because the file header stores its size in 32 bits.
  if (pixelOffset > fileSize || fileSize > UINT32_MAX)
    Invalid("the packed bitmap is shorter than its header says");

  // Starts zeroed, which leaves the four bytes between the size and the pixel offset at 0.
  std::vector<uint8_t> file(ToIndex(fileSize));
  PutU16(file, 0, 0x4D42);
  PutU32(file, 2, static_cast<uint32_t>(fileSize));
  PutU32(file, 10, static_cast<uint32_t>(pixelOffset));
  std::copy(dib.begin(), dib.end(), file.begin() + kFileHeaderSize);
  return file;
}

}  // namespace forms
