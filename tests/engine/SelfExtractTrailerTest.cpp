// The trailer of a self-extracting setup, where the run finds the product's archive inside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/ByteWriter.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "engine/SelfExtractTrailer.h"
#include "platform/TempFiles.h"

namespace {

// Builds a 5000-byte setup with a trailer behind it, reads the trailer back through the engine by
// file name, and then checks that a file too short for a trailer and a missing one fail with the
// same message.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  base::TFileStream file(path, base::TFileOpenMode::fmCreate);
  file.Write(bytes.data(), bytes.size());
}

TEST(SelfExtractTrailerTest, TheLast56BytesTellWhereTheArchivesLie) {
  const archive::TSelfExtractTrailer written = archive::MakeSelfExtractTrailer(1000, 1999, 2000, 4999);
  archive::TByteWriter writer;
  // Offsets 0 to 4999 come before the trailer, so filesEnd 4999 names the last byte ahead of it.
  for (int i = 0; i < 5000; ++i) writer.Field(static_cast<uint8_t>(i));
  const std::vector<uint8_t> trailer = archive::SelfExtractTrailerBytes(written);
  writer.Append(trailer.data(), trailer.size());
  const std::string setup = platform::UnusedTemporaryName(".tmp");
  WriteBytes(setup, writer.Bytes());
  const archive::TSelfExtractTrailer read = engine::ReadSelfExtractTrailer(setup);
  // The first byte, 14, is the length of the 14 letters after it; together they fill indexes 0 to
  // 14, and index 15 must be zero.
  const std::string signature = "\x0eSELFEXTRACTING";
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), read.signature.begin()));
  EXPECT_EQ(read.signature[15], 0);
  EXPECT_EQ(read.setupStart, 1000);
  EXPECT_EQ(read.setupEnd, 1999);
  EXPECT_EQ(read.filesStart, 2000);
  EXPECT_EQ(read.filesEnd, 4999);

  // One byte fewer than the 56 a trailer takes.
  WriteBytes(setup, std::vector<uint8_t>(55, 1));
  const std::string unreadable = "Could not read the extraction info from the archive file " + setup +
                                 " when trying to find the correct offset into the self extracting file";
  for (int missing = 0; missing < 2; ++missing) {
    try {
      engine::ReadSelfExtractTrailer(setup);
      ADD_FAILURE() << "a trailer was read";
    } catch (const base::IEInstall& error) {
      EXPECT_EQ(error.what(), unreadable);
    }
    // Makes the second pass meet a missing file.
    base::DeleteFile(setup);
  }
}

}  // namespace
