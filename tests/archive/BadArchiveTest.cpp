/*
 * Damages the bytes of a small valid archive in one way at a time and compares the text of the
 * resulting error with the expected one. SetUp builds the archive and keeps its bytes in memory;
 * each case changes a copy, and ErrorOf writes that copy to disk, runs a fresh component over it
 * and turns the outcome into a string. Damage to the directory, to the data positions and to the
 * data itself ends in different texts, so the table also pins down which check catches what.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ArchiveTestSupport.h"
#include "archive/FileHeaders.h"
#include "archive/VornCompress.h"
#include "base/Exceptions.h"

namespace {

using namespace archivetest;
using archive::TVornCompress;

constexpr const char* kCorrupt =
    "Could not read the file headers for the compressed file. The Archive file could possible be corrupt";
// The preamble takes bytes 0 to 4: a 32-bit member count and one flag byte.
constexpr size_t kFirstHeader = 5;

// A valid archive of two members, damaged in one way per case; reading its directory and
// extracting both members must end in the case's error and nothing worse.
class BadArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFile(dir / "a.txt", CompressibleBytes(5000, 4));
    MakeFile(dir / "b.txt", "bravo");
    CompressFiles(dir / "good.1", {dir / "a.txt", dir / "b.txt"});
    good = ReadTextFile(dir / "good.1");
    // The first header stores where the next one starts, and that offset counts from the start of
    // the archive, so it serves directly as an index into good.
    secondHeader = static_cast<size_t>(ReadI32(good, kFirstHeader + kNextHeaderField));
  }

  // The message of the error that reading and extracting the damaged bytes ends in, with "plain:"
  // before it when the error is no EVornCompress.
  std::string ErrorOf(const std::string& bytes) {
    WriteTextFile(dir / "bad.1", bytes);
    // A new component for each call keeps a directory loaded in an earlier case from being used
    // again.
    TVornCompress component(nullptr);
    component.SetCompressedFile(dir / "bad.1");
    component.SetExtractDirectory(dir / "out");
    component.SetFilesToProcess({dir / "a.txt", dir / "b.txt"});
    try {
      component.Extract();
    } catch (const base::EVornCompress& e) {
      return e.Message();
    } catch (const base::Exception& e) {
      return "plain:" + e.Message();
    }
    return "no error";
  }

  TempDirectory dir;
  std::string good;
  size_t secondHeader = 0;
};

TEST_F(BadArchiveTest, EachDamageEndsInItsError) {
  const std::string outside =
      "The data of the file " + (dir / "a.txt") + " lies outside the compressed file " + (dir / "bad.1");
  const std::string sizeMismatch =
      "The decompressed file's size does not match with the actual size of the file.  The file is " +
      (dir / "a.txt");
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
    std::string error;
  };
  const Case cases[] = {
      {"intact", [](std::string&) {}, "no error"},
      {"empty file", [](std::string& b) { b.clear(); }, kCorrupt},
      {"preamble cut", [](std::string& b) { b.resize(3); }, kCorrupt},
      {"second header cut", [&](std::string& b) { b.resize(secondHeader + 100); }, kCorrupt},
      {"count beyond the file", [](std::string& b) { PatchI32(b, 0, 1'000'000); }, kCorrupt},
      {"count of 2^31-1", [](std::string& b) { PatchI32(b, 0, 0x7FFFFFFF); }, kCorrupt},
      {"negative count", [](std::string& b) { PatchI32(b, 0, -1); }, kCorrupt},
      {"chain leading back", [](std::string& b) { PatchI32(b, kFirstHeader + kNextHeaderField, 5); },
       kCorrupt},
      {"chain leading out", [](std::string& b) { PatchI32(b, kFirstHeader + kNextHeaderField, 0x7FFFFFFF); },
       kCorrupt},
      {"chain negative", [](std::string& b) { PatchI32(b, kFirstHeader + kNextHeaderField, -100); },
       kCorrupt},
      {"blank name", [&](std::string& b) { b.replace(secondHeader + kFileNameField, 4, "\x03   "); },
       kCorrupt},
      {"name longer than its field",
       [](std::string& b) { b[kFirstHeader + kFileNameField] = static_cast<char>(200); }, kCorrupt},
      {"data start beyond the file",
       [](std::string& b) {
         PatchI32(b, kFirstHeader + kDataStartField, static_cast<int32_t>(b.size()) + 10);
       },
       outside},
      {"data end beyond the file",
       [](std::string& b) { PatchI32(b, kFirstHeader + kDataEndField, static_cast<int32_t>(b.size()) + 10); },
       outside},
      {"negative data start", [](std::string& b) { PatchI32(b, kFirstHeader + kDataStartField, -20); },
       outside},
      {"corrupt data",
       [](std::string& b) {
         // The first header fills bytes 5 to 176 and the data starts at 177, so the damage begins
         // 23 bytes into the stream and leaves the zlib header intact.
         for (size_t i = 200; i < 260; ++i) b[i] = static_cast<char>(b[i] ^ 0x5A);
       },
       "plain:error"},
      {"corrupt checksum",
       [&](std::string& b) {
         // DataEnd is the position of the last byte itself, not one past it. A zlib stream ends in
         // its Adler-32 checksum, so the data still inflates and only the final check fails.
         const size_t last = static_cast<size_t>(ReadI32(b, kFirstHeader + kDataEndField));
         b[last] = static_cast<char>(b[last] ^ 1);
       },
       "plain:error"},
      {"stream asking for a dictionary",
       [](std::string& b) {
         // 0x7820 is 30752, which is 31 * 992, so the zlib header check still passes and the
         // dictionary flag is what stops the stream.
         b[static_cast<size_t>(ReadI32(b, kFirstHeader + kDataStartField)) + 1] = 0x20;  // 78 20: FDICT
       },
       "plain:error"},
      {"date that is no date",
       [](std::string& b) { b.replace(kFirstHeader + 4, 8, std::string("\0\0\0\0\0\0\xF8\x7F", 8)); },  // NaN
       "Cannot set the date of the file just extracted."},
      {"size too small", [](std::string& b) { PatchI32(b, kFirstHeader + kFileSizeField, 4000); },
       sizeMismatch},
      {"size too large", [](std::string& b) { PatchI32(b, kFirstHeader + kFileSizeField, 6000); },
       sizeMismatch},
      {"data cut short",
       [](std::string& b) {
         // DataEnd is inclusive, so 41 bytes of the stream remain; the shortened output then shows
         // up as a wrong size, not as a stream error.
         PatchI32(b, kFirstHeader + kDataEndField, ReadI32(b, kFirstHeader + kDataStartField) + 40);
       },
       sizeMismatch},
  };
  for (const auto& c : cases) {
    std::string bytes = good;
    c.damage(bytes);
    EXPECT_EQ(ErrorOf(bytes), c.error) << c.name;
  }
}

TEST_F(BadArchiveTest, MissingArchivesAndVolumes) {
  TVornCompress component(nullptr);
  component.SetCompressedFile(dir / "absent.1");
  try {
    // FileCount loads the directory on demand, so naming an absent archive is accepted and the
    // first query fails.
    component.FileCount();
    FAIL() << "read a missing archive";
  } catch (const base::EVornCompress& e) {
    EXPECT_EQ(e.Message(), "Cannot open the compressed file " + (dir / "absent.1"));
  }
  // A directory-first archive whose only member goes on to a second volume that is not there.
  std::string spanned = good;
  PatchI32(spanned, 0, 1);
  // Keeps the header and the first 100 data bytes, so the rest has to come from the next volume.
  spanned.resize(static_cast<size_t>(ReadI32(good, kFirstHeader + kDataStartField)) + 100);
  spanned[4] = 1;
  PatchI32(spanned, kFirstHeader + 12, 2);  // LastVolume of a.txt: volume 2
  spanned[kFirstHeader + 140] = 1;          // FirstVolume
  EXPECT_EQ(ErrorOf(spanned), "Could not open the correct disk file 2");
}

TEST_F(BadArchiveTest, ThePreambleMustBeWhole) {
  // The explicit length is needed because a plain literal would end at its first zero byte. Four
  // bytes hold the whole count but lack the fifth preamble byte.
  WriteTextFile(dir / "short.1", std::string("\x01\x00\x00\x00", 4));
  base::TFileStream stream(dir / "short.1", base::TFileOpenMode::fmOpenRead);
  archive::TFileHeaders headers;
  try {
    headers.LoadFromStream(stream, 0);
    FAIL() << "read a preamble of 4 bytes";
  } catch (const base::EVornCompress& e) {
    EXPECT_EQ(e.Message(), "Could not read the file header count for the compressed file");
  }
}

}  // namespace
