#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace archive {

// The last 56 bytes of the loading program that the floppy transfer writes to disk 1,
// little-endian: it names the "setup.1" written beside it. Only a loader carrying it may take the
// installer's archive from beside itself, and only that very archive; a setup.exe without any
// trailer is a damaged one, whatever lies beside it.
inline constexpr size_t kFloppyLoaderTrailerSize = 56;

// The SHA-256 of the "setup.1" that a trailer names. Only its bytes live here, where the trailer is
// read and written natively too; the loader and the floppy transfer compute it through the
// platform layer (platform::TSha256, the same type).
using TSha256Digest = std::array<uint8_t, 32>;

struct TFloppyLoaderTrailer {
  // A length-prefixed text: length 13, "FLOPPYLOADER1", two zero bytes.
  std::array<uint8_t, 16> signature{};
  int32_t setupSize = 0;
  TSha256Digest setupDigest{};
  std::array<uint8_t, 4> reserved{};
};

// The one list of the trailer's fields, for the reader and the writer.
template <class R, class F>
void FloppyLoaderTrailerFields(R& trailer, F& fields) {
  fields.Field(trailer.signature);
  fields.Field(trailer.setupSize);
  fields.Field(trailer.setupDigest);
  fields.Field(trailer.reserved);
}

std::array<uint8_t, 16> FloppyLoaderSignature();

TFloppyLoaderTrailer MakeFloppyLoaderTrailer(int32_t setupSize, const TSha256Digest& setupDigest);

// The 56 bytes of a trailer, and a trailer read back from exactly 56 bytes (anything else raises
// EVornCompress). Reading checks nothing.
std::vector<uint8_t> FloppyLoaderTrailerBytes(const TFloppyLoaderTrailer& trailer);
TFloppyLoaderTrailer ParseFloppyLoaderTrailer(std::span<const uint8_t> bytes);

}  // namespace archive
