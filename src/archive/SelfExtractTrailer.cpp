/*
 * Builds, serialises, parses and checks the trailer that ends a self-extracting setup. Writing and
 * reading both go through the shared SelfExtractTrailerFields, so they keep one field order. A
 * parsed trailer is unchecked data until SelfExtractTrailerFault has compared its signature and
 * ranges with the end of the file's data; SelfExtractTrailerProblem only puts that result into
 * words.
 */
#include "archive/SelfExtractTrailer.h"

#include "archive/ByteReader.h"
#include "archive/ByteWriter.h"
#include "base/Exceptions.h"

namespace archive {

std::array<uint8_t, 16> SelfExtractSignature() {
  static constexpr char kText[] = "SELFEXTRACTING";
  std::array<uint8_t, 16> signature{};
  // sizeof counts the literal's closing NUL, so 15 - 1 = 14 is the length byte; the loop then
  // fills indexes 1 to 14, and index 15 keeps its zero.
  signature[0] = sizeof(kText) - 1;
  for (size_t i = 0; i + 1 < sizeof(kText); ++i) signature[i + 1] = static_cast<uint8_t>(kText[i]);
  return signature;
}

TSelfExtractTrailer MakeSelfExtractTrailer(int32_t setupStart, int32_t setupEnd, int32_t filesStart,
                                           int32_t filesEnd) {
  TSelfExtractTrailer trailer;
  trailer.signature = SelfExtractSignature();
  trailer.setupStart = setupStart;
  trailer.setupEnd = setupEnd;
  trailer.filesStart = filesStart;
  trailer.filesEnd = filesEnd;
  return trailer;
}

std::vector<uint8_t> SelfExtractTrailerBytes(const TSelfExtractTrailer& trailer) {
  TByteWriter writer;
  writer.Reserve(kSelfExtractTrailerSize);
  TSelfExtractTrailer copy = trailer;
  SelfExtractTrailerFields(copy, writer);
  return writer.Bytes();
}

TSelfExtractTrailer ParseSelfExtractTrailer(std::span<const uint8_t> bytes) {
  if (bytes.size() != kSelfExtractTrailerSize) {
    throw base::EVornCompress("A self-extracting trailer is %d bytes long, not %d",
                              {static_cast<int>(kSelfExtractTrailerSize), static_cast<int>(bytes.size())});
  }
  TSelfExtractTrailer trailer;
  TByteReader reader(bytes);
  SelfExtractTrailerFields(trailer, reader);
  return trailer;
}

TSelfExtractTrailerFault SelfExtractTrailerFault(const TSelfExtractTrailer& trailer, int64_t dataEnd) {
  using enum TSelfExtractTrailerFault;
  if (trailer.signature != SelfExtractSignature()) return noSignature;
  // Signed on purpose of the comparisons below: a dataEnd under 56 gives a negative start, which
  // no setupEnd that passes the first two tests can lie before.
  const int64_t trailerStart = dataEnd - static_cast<int64_t>(kSelfExtractTrailerSize);
  // Both ends are positions of last bytes, so an equal start and end mean one byte. With dataEnd
  // 1000 the trailer starts at 944, and setupEnd may be 943 at most.
  if (trailer.setupStart <= 0 || trailer.setupEnd < trailer.setupStart || trailer.setupEnd >= trailerStart) {
    return setupOutside;
  }
  // Only two zeros mean that there is no files archive; a single zero goes on to the range test
  // and fails it, since setupEnd is known to be positive by now.
  const bool noFiles = trailer.filesStart == 0 && trailer.filesEnd == 0;
  if (!noFiles && (trailer.filesStart <= trailer.setupEnd || trailer.filesEnd < trailer.filesStart ||
                   trailer.filesEnd >= trailerStart)) {
    return filesOutside;
  }
  return none;
}

std::string SelfExtractTrailerProblem(const TSelfExtractTrailer& trailer, int64_t dataEnd) {
  switch (SelfExtractTrailerFault(trailer, dataEnd)) {
    case TSelfExtractTrailerFault::noSignature:
      return "the self-extracting signature is missing";
    case TSelfExtractTrailerFault::setupOutside:
      return "the place of setup.1 lies outside the file";
    case TSelfExtractTrailerFault::filesOutside:
      return "the place of files.1 lies outside the file";
    case TSelfExtractTrailerFault::none:
      break;
  }
  return "";
}

}  // namespace archive
