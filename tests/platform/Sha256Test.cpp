// The system's SHA-256 against the FIPS 180-4 examples, fed whole and in uneven pieces.
#include "platform/Sha256.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "platform/Win32Error.h"
#include "support/TempDirectory.h"

namespace {

// The span only points into text, so the string must live until the call using the span is done. A
// temporary made in the same expression lasts long enough.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(Sha256Test, MatchesTheStandardsExamplesWholeAndInPieces) {
  struct Case {
    std::string message;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 448 bits: the length no longer fits the first block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    platform::TSha256 whole;
    whole.Add(Bytes(c.message));
    EXPECT_EQ(platform::DigestHex(whole.Finish()), c.digest) << c.message.size() << " bytes whole";
    // Pieces of 1, 4, 13, 40 ... bytes, and empty ones between them: the callers hash files a
    // buffer at a time, and the last read of a file may be short.
    platform::TSha256 pieces;
    size_t done = 0;
    // For "abc" the pieces are 1 and then min(4, 2) = 2 bytes; for the 56-byte message they are 1,
    // 4, 13 and the remaining 38. The empty message skips the loop, so Finish is also tried
    // without any Add before it.
    for (size_t piece = 1; done < c.message.size(); piece = piece * 3 + 1) {
      const size_t count = std::min(piece, c.message.size() - done);
      pieces.Add(Bytes(c.message).subspan(done, count));
      // Adding nothing must leave the digest unchanged.
      pieces.Add({});
      done += count;
    }
    EXPECT_EQ(platform::DigestHex(pieces.Finish()), c.digest) << c.message.size() << " bytes in pieces";
  }
}

TEST(Sha256Test, AddingToAFinishedHashRaisesAnErrorThatNamesTheStep) {
  platform::TSha256 hash;
  hash.Add(Bytes("abc"));
  // The digest is dropped on purpose: the call is here to end the hash, so that the next Add has
  // to fail.
  hash.Finish();
  try {
    hash.Add(Bytes("d"));
    FAIL() << "adding to a finished hash went through";
  } catch (const platform::EWin32Error& error) {
    EXPECT_NE(error.Message().find("Cannot add data to a SHA-256 hash"), std::string::npos)
        << error.Message();
    // The error must also carry the failure's code, not just the text.
    EXPECT_NE(error.ErrorCode(), 0u);
  }
}

TEST(Sha256Test, AFileIsHashedWholeWithItsSize) {
  const testsupport::TempDirectory directory;
  const std::string path = directory / "abc.txt";
  {
    // The inner block destroys the stream before the file is hashed, so that the hash does not
    // meet a file still open for writing.
    base::TFileStream file(path, base::TFileOpenMode::fmCreate);
    file.Write("abc", 3);
  }
  const platform::TFileDigest content = platform::FileSha256(path);
  EXPECT_EQ(content.size, 3);
  EXPECT_EQ(platform::DigestHex(content.digest),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // A file that cannot be opened raises the file stream's error, not the EWin32Error of the hash
  // steps.
  EXPECT_THROW(platform::FileSha256(directory / "missing.txt"), base::EFileStreamError);
}

// The first two bytes come with the digest (an executable image begins with "MZ"), zero where the
// file is shorter.
TEST(Sha256Test, AFilesFirstBytesComeWithItsDigest) {
  const testsupport::TempDirectory directory;
  const struct {
    std::string content;
    std::array<uint8_t, 2> head;
  } cases[] = {{"MZ\x90", {'M', 'Z'}}, {"x", {'x', 0}}, {"", {0, 0}}};
  for (const auto& c : cases) {
    const std::string path = directory / "head.bin";
    {
      base::TFileStream file(path, base::TFileOpenMode::fmCreate);
      file.Write(c.content.data(), c.content.size());
    }
    EXPECT_EQ(platform::FileSha256(path).head, c.head) << c.content;
  }
}

}  // namespace
