#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {

// The last 56 bytes of a self-extracting setup, little-endian: where the installer's archive
// "setup.1" and the product's archive "files.1" lie inside the setup file.
inline constexpr size_t kSelfExtractTrailerSize = 56;

struct TSelfExtractTrailer {
  // A length-prefixed text: length 14, "SELFEXTRACTING", one zero byte.
  std::array<uint8_t, 16> signature{};
  int32_t setupStart = 0;
  int32_t setupEnd = 0;
  // 0 (both) when no "files.1" was appended.
  int32_t filesStart = 0;
  int32_t filesEnd = 0;
  std::array<uint8_t, 24> reserved{};
};

// The one list of the trailer's fields, for the reader and the writer.
template <class R, class F>
void SelfExtractTrailerFields(R& trailer, F& fields) {
  fields.Field(trailer.signature);
  fields.Field(trailer.setupStart);
  fields.Field(trailer.setupEnd);
  fields.Field(trailer.filesStart);
  fields.Field(trailer.filesEnd);
  fields.Field(trailer.reserved);
}

// The trailer of fileName; the signature is not checked. Raises IEInstall "Could not read the
// extraction info from the archive file <file> ..." when the file cannot be opened or is shorter
// than the trailer.
TSelfExtractTrailer ReadSelfExtractTrailer(const std::string& fileName);

}  // namespace engine
