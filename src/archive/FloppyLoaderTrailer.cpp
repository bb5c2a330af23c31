/*
 * Builds, serializes and parses the trailer that describes a floppy loader's setup by size and
 * digest. Writing and parsing go through the same field list, FloppyLoaderTrailerFields, which
 * keeps their layouts equal.
 */
#include "archive/FloppyLoaderTrailer.h"

#include "archive/ByteReader.h"
#include "archive/ByteWriter.h"
#include "base/Exceptions.h"

namespace archive {

std::array<uint8_t, 16> FloppyLoaderSignature() {
  static constexpr char kText[] = "FLOPPYLOADER1";
  std::array<uint8_t, 16> signature{};
  // sizeof counts the terminating zero, so 1 is taken off: the length byte is 13, the text fills
  // bytes 1 to 13, and the last two stay zero.
  signature[0] = sizeof(kText) - 1;
  for (size_t i = 0; i + 1 < sizeof(kText); ++i) signature[i + 1] = static_cast<uint8_t>(kText[i]);
  return signature;
}

TFloppyLoaderTrailer MakeFloppyLoaderTrailer(int32_t setupSize, const TSha256Digest& setupDigest) {
  TFloppyLoaderTrailer trailer;
  trailer.signature = FloppyLoaderSignature();
  trailer.setupSize = setupSize;
  trailer.setupDigest = setupDigest;
  return trailer;
}

std::vector<uint8_t> FloppyLoaderTrailerBytes(const TFloppyLoaderTrailer& trailer) {
  TByteWriter writer;
  writer.Reserve(kFloppyLoaderTrailerSize);
  TFloppyLoaderTrailer copy = trailer;
  FloppyLoaderTrailerFields(copy, writer);
  return writer.Bytes();
}

TFloppyLoaderTrailer ParseFloppyLoaderTrailer(std::span<const uint8_t> bytes) {
  // The size must match exactly; longer input is refused as well.
  if (bytes.size() != kFloppyLoaderTrailerSize) {
    throw base::EVornCompress("A floppy loader's trailer is %d bytes long, not %d",
                              {static_cast<int>(kFloppyLoaderTrailerSize), static_cast<int>(bytes.size())});
  }
  TFloppyLoaderTrailer trailer;
  TByteReader reader(bytes);
  FloppyLoaderTrailerFields(trailer, reader);
  // The signature is returned as read, without comparison to FloppyLoaderSignature, so a caller
  // that depends on it must compare.
  return trailer;
}

}  // namespace archive
