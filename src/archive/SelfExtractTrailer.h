#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace archive {

// The last 56 bytes of a self-extracting setup, little-endian: where the installer's archive
// "setup.1" and the product's archive "files.1" lie inside the setup file. The builder writes it,
// the loading program and the installer read it.
inline constexpr size_t kSelfExtractTrailerSize = 56;

struct TSelfExtractTrailer {
  // A length-prefixed text: length 14, "SELFEXTRACTING", one zero byte.
  std::array<uint8_t, 16> signature{};
  // Positions of the first and the last byte of "setup.1" in the setup file.
  int32_t setupStart = 0;
  int32_t setupEnd = 0;
  // Positions of the first and the last byte of "files.1"; 0 (both) when none was appended.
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

// The signature every trailer carries.
std::array<uint8_t, 16> SelfExtractSignature();

// A trailer with the signature and the given ranges, the rest zero.
TSelfExtractTrailer MakeSelfExtractTrailer(int32_t setupStart, int32_t setupEnd, int32_t filesStart,
                                           int32_t filesEnd);

// The 56 bytes of a trailer, and a trailer read back from exactly 56 bytes (anything else raises
// EVornCompress). Reading checks nothing: see SelfExtractTrailerProblem.
std::vector<uint8_t> SelfExtractTrailerBytes(const TSelfExtractTrailer& trailer);
TSelfExtractTrailer ParseSelfExtractTrailer(std::span<const uint8_t> bytes);

// Whether a trailer that ends at dataEnd (the file's size, or for a signed setup the end that
// ReadSetupFileTail finds) can be trusted: the signature is there, "setup.1" is not empty and
// lies between the loading program and the trailer, and "files.1", when there is one, follows it
// there. The loading program words each fault in the user's language; the installer and the
// tools use SelfExtractTrailerProblem's text.
enum class TSelfExtractTrailerFault { none, noSignature, setupOutside, filesOutside };
TSelfExtractTrailerFault SelfExtractTrailerFault(const TSelfExtractTrailer& trailer, int64_t dataEnd);

// Why the trailer cannot be trusted, or "" when it can.
std::string SelfExtractTrailerProblem(const TSelfExtractTrailer& trailer, int64_t dataEnd);

}  // namespace archive
