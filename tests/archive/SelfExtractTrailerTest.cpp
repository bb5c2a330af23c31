// The trailer of a self-extracting setup: its bytes, and which trailers a loader may trust.
#include "archive/SelfExtractTrailer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"

namespace {

TEST(SelfExtractTrailerTest, BytesRoundTripWithTheSignatureFirstAndZerosLast) {
  // Four different numbers, so that arguments or fields in the wrong order would be noticed.
  const archive::TSelfExtractTrailer trailer = archive::MakeSelfExtractTrailer(40000, 139999, 140000, 150000);
  const std::vector<uint8_t> bytes = archive::SelfExtractTrailerBytes(trailer);
  ASSERT_EQ(bytes.size(), archive::kSelfExtractTrailerSize);
  // The first byte, 14, is the length of the text. The explicit count of 16 keeps the closing
  // zero, which would otherwise end the string early.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 16), std::string("\x0eSELFEXTRACTING\0", 16));
  // 40000 = 0x9C40, little-endian at offset 16.
  EXPECT_EQ(bytes[16], 0x40);
  EXPECT_EQ(bytes[17], 0x9C);
  EXPECT_EQ(bytes[18], 0);
  // The signature takes 16 bytes and the four positions 16 more, so the zeros fill 32 to 55.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 32, bytes.end()), std::vector<uint8_t>(24, 0));

  const archive::TSelfExtractTrailer read = archive::ParseSelfExtractTrailer(bytes);
  EXPECT_EQ(read.signature, trailer.signature);
  EXPECT_EQ(read.setupStart, 40000);
  EXPECT_EQ(read.setupEnd, 139999);
  EXPECT_EQ(read.filesStart, 140000);
  EXPECT_EQ(read.filesEnd, 150000);

  // One byte less than the 56 a trailer needs.
  EXPECT_THROW(archive::ParseSelfExtractTrailer(std::vector<uint8_t>(55)), base::EVornCompress);
}

TEST(SelfExtractTrailerTest, OnlyOrderedRangesInsideTheFileAreTrusted) {
  // A file of 1000 bytes: the trailer takes bytes 944 to 999.
  struct Case {
    // Both ends are inclusive, so 943 is the last usable byte and 944 already belongs to the
    // trailer.
    int32_t setupStart, setupEnd, filesStart, filesEnd;
    bool signed_;
    // Empty when the trailer is accepted.
    std::string problem;
  };
  const std::string setupOutside = "the place of setup.1 lies outside the file";
  const std::string filesOutside = "the place of files.1 lies outside the file";
  // Files at 0 and 0 mean there are none, but a single zero is refused. A setup starting at 0 is
  // refused too, as are ranges ending before they start, such as 500 to 499, and files sharing
  // even one byte with the setup, as at 499.
  const Case cases[] = {
      {100, 499, 500, 943, true, ""},
      {100, 943, 0, 0, true, ""},
      {100, 499, 500, 943, false, "the self-extracting signature is missing"},
      {0, 499, 500, 943, true, setupOutside},
      {-5, 499, 500, 943, true, setupOutside},
      {500, 499, 0, 0, true, setupOutside},
      {100, 944, 0, 0, true, setupOutside},
      {100, 499, 499, 943, true, filesOutside},
      {100, 499, 600, 599, true, filesOutside},
      {100, 499, 500, 944, true, filesOutside},
      {100, 499, 0, 943, true, filesOutside},
      {100, 499, 500, 0, true, filesOutside},
  };
  for (const Case& c : cases) {
    archive::TSelfExtractTrailer trailer =
        archive::MakeSelfExtractTrailer(c.setupStart, c.setupEnd, c.filesStart, c.filesEnd);
    // Index 0 is the length byte, so this changes the first letter and leaves the length correct.
    if (!c.signed_) trailer.signature[1] = 'X';
    EXPECT_EQ(archive::SelfExtractTrailerProblem(trailer, 1000), c.problem)
        << c.setupStart << ".." << c.setupEnd << ", " << c.filesStart << ".." << c.filesEnd;
  }
  // A file too short to hold a trailer trusts nothing.
  EXPECT_NE(archive::SelfExtractTrailerProblem(archive::MakeSelfExtractTrailer(1, 2, 0, 0), 40), "");
}

}  // namespace
