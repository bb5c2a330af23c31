// Where a setup file's own data ends: at the file's end, or for an Authenticode-signed setup
// before the certificate table that its PE security directory names and the signer's padding;
// and which certificate tables make the file untrustworthy.
#include "archive/SetupFileTail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/ByteSource.h"
#include "archive/FloppyLoaderTrailer.h"
#include "archive/PeSecurityDirectory.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put32(Bytes& bytes, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The headers of a PE image as far as its data directories, then body bytes up to 4000.
struct TImage {
  uint16_t magic = 0x20B;
  uint32_t directoryCount = 16;
  uint16_t optionalHeaderSize = 240;
};

constexpr size_t kPeOffset = 128;

size_t SecurityEntryOffset(const TImage& image) {
  return kPeOffset + 24 + (image.magic == 0x20B ? 112u : 96u) + 4 * 8;
}

Bytes MakeImage(const TImage& image) {
  Bytes bytes(4000, 0xC3);
  bytes[0] = 'M';
  bytes[1] = 'Z';
  Put32(bytes, 0x3C, kPeOffset);
  Put32(bytes, kPeOffset, 0x00004550);
  bytes[kPeOffset + 20] = static_cast<uint8_t>(image.optionalHeaderSize);
  bytes[kPeOffset + 21] = static_cast<uint8_t>(image.optionalHeaderSize >> 8);
  const size_t optional = kPeOffset + 24;
  bytes[optional] = static_cast<uint8_t>(image.magic);
  bytes[optional + 1] = static_cast<uint8_t>(image.magic >> 8);
  Put32(bytes, optional + (image.magic == 0x20B ? 108 : 92), image.directoryCount);
  // The security entry empty, as a linker leaves it.
  Put32(bytes, SecurityEntryOffset(image), 0);
  Put32(bytes, SecurityEntryOffset(image) + 4, 0);
  return bytes;
}

const Bytes kTrailer =
    archive::SelfExtractTrailerBytes(archive::MakeSelfExtractTrailer(1000, 1999, 2000, 3999));

// image + trailer + padding zero bytes + a certificate table of tableSize bytes that the
// security entry names at tableStart (the real one when tableStart is 0), then extra bytes.
struct TSigned {
  size_t padding = 0;
  uint32_t tableSize = 0;
  int64_t tableStartShift = 0;
  size_t extra = 0;
};

Bytes MakeSetup(const TImage& image, const Bytes& trailer, const TSigned& signing) {
  Bytes bytes = MakeImage(image);
  bytes.insert(bytes.end(), trailer.begin(), trailer.end());
  if (signing.tableSize == 0) return bytes;
  bytes.resize(bytes.size() + signing.padding, 0);
  const auto tableStart = static_cast<uint32_t>(static_cast<int64_t>(bytes.size()) + signing.tableStartShift);
  bytes.resize(bytes.size() + signing.tableSize, 0x30);
  bytes.resize(bytes.size() + signing.extra, 0x77);
  Put32(bytes, SecurityEntryOffset(image), tableStart);
  Put32(bytes, SecurityEntryOffset(image) + 4, signing.tableSize);
  return bytes;
}

TEST(SetupFileTailTest, TheTrailerIsFoundAtTheEndOrBeforeTheCertificateTable) {
  const std::string outside = "the certificate table that its security directory names lies outside the file";
  const std::string follows = "data follows the certificate table that its security directory names";
  struct Case {
    const char* name;
    TImage image;
    TSigned signing;
    std::string problem;
    archive::TSetupFileTailFault fault = archive::TSetupFileTailFault::none;
  };
  using enum archive::TSetupFileTailFault;
  const Case cases[] = {
      {"unsigned 64-bit", {}, {}, ""},
      {"unsigned 32-bit", {0x10B, 16, 224}, {}, ""},
      {"signed, no padding", {}, {0, 1024}, ""},
      {"signed, padded", {}, {5, 1024}, ""},
      {"signed 32-bit, padded", {0x10B, 16, 224}, {7, 1536}, ""},
      {"data after the table", {}, {0, 1024, 0, 9}, follows, dataAfterCertificateTable},
      {"table beyond the end", {}, {0, 1024, 8}, outside, certificateTableOutside},
      {"table starting before its place", {}, {0, 1024, -8}, follows, dataAfterCertificateTable},
      // Too few entries for a security directory: nothing is signed, the trailer ends the file.
      {"four directories", {0x20B, 4, 240}, {}, ""},
  };
  for (const Case& c : cases) {
    const Bytes setup = MakeSetup(c.image, kTrailer, c.signing);
    const archive::TSetupFileTail tail = archive::ReadSetupFileTail(archive::TMemoryByteSource(setup));
    EXPECT_EQ(tail.problem, c.problem) << c.name;
    EXPECT_EQ(tail.fault, c.fault) << c.name;
    EXPECT_EQ(tail.certificateTableFault, !c.problem.empty()) << c.name;
    if (!c.problem.empty()) continue;
    EXPECT_EQ(tail.end, static_cast<int64_t>(MakeImage(c.image).size() + kTrailer.size())) << c.name;
    EXPECT_EQ(Bytes(tail.bytes.begin(), tail.bytes.end()), kTrailer) << c.name;
  }
}

TEST(SetupFileTailTest, AFloppyLoadersTrailerIsFoundBeforeThePaddingToo) {
  const Bytes trailer = archive::FloppyLoaderTrailerBytes(archive::MakeFloppyLoaderTrailer(77, {}));
  const Bytes setup = MakeSetup({}, trailer, {3, 512});
  const archive::TSetupFileTail tail = archive::ReadSetupFileTail(archive::TMemoryByteSource(setup));
  EXPECT_EQ(tail.problem, "");
  EXPECT_EQ(Bytes(tail.bytes.begin(), tail.bytes.end()), trailer);
  const archive::TFloppyLoaderTrailer read = archive::ParseFloppyLoaderTrailer(tail.bytes);
  EXPECT_EQ(read.signature, archive::FloppyLoaderSignature());
  EXPECT_EQ(read.setupSize, 77);
  EXPECT_EQ(archive::FloppyLoaderTrailerBytes(read), trailer);
}

TEST(SetupFileTailTest, ShortAndForeignFilesHaveTheirEndAsTheEnd) {
  const archive::TSetupFileTail shortTail =
      archive::ReadSetupFileTail(archive::TMemoryByteSource(Bytes(55, 0)));
  EXPECT_EQ(shortTail.problem, "it is too short to hold the installer");
  EXPECT_EQ(shortTail.fault, archive::TSetupFileTailFault::tooShort);
  EXPECT_FALSE(shortTail.certificateTableFault);
  // Not a PE image: no security directory to follow.
  Bytes plain(300, 0x41);
  plain.insert(plain.end(), kTrailer.begin(), kTrailer.end());
  const archive::TSetupFileTail tail = archive::ReadSetupFileTail(archive::TMemoryByteSource(plain));
  EXPECT_EQ(tail.problem, "");
  EXPECT_EQ(tail.fault, archive::TSetupFileTailFault::none);
  EXPECT_EQ(tail.end, 356);
  // A PE header whose optional header is cut before the security entry it claims is no image.
  Bytes cut = MakeSetup({0x20B, 16, 100}, kTrailer, {0, 1024});
  EXPECT_FALSE(archive::ReadPeSecurityDirectory(archive::TMemoryByteSource(cut)));
  // A header pointing beyond the file.
  Bytes far = MakeImage({});
  Put32(far, 0x3C, 0xFFFFFFF0u);
  EXPECT_FALSE(archive::ReadPeSecurityDirectory(archive::TMemoryByteSource(far)));
}

}  // namespace
