#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ArchiveTestSupport.h"
#include "archive/CappedStream.h"
#include "archive/VornCompress.h"
#include "base/Exceptions.h"

namespace {

using namespace archivetest;
using archive::TlzhFileStats;
using archive::TVornCompress;

constexpr int64_t kDiskSize = 100'000;

// Volumes written as onto disks of a given size.
archive::TStreamFactory Disks(int64_t capacity) {
  return [capacity](const std::string& fileName) -> std::unique_ptr<base::TStream> {
    return std::make_unique<archive::TCappedStream>(
        std::make_unique<base::TFileStream>(fileName, base::TFileOpenMode::fmCreate), capacity);
  };
}

// An archive of a short text and 250,000 bytes that do not compress, copied onto volumes of
// 100,000 bytes in the directory "disks".
class VolumeSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFile(dir / "a.txt", "first member");
    MakeFile(dir / "b.bin", noise);
    CompressFiles(dir / "source.1", {dir / "a.txt", dir / "b.bin"});
    base::ForceDirectories(dir / "disks");
  }

  void Split(TVornCompress& copier) {
    copier.SetCompressedFile(dir / "source.1");
    copier.CreateVolume = Disks(kDiskSize);
    copier.OnNewDisk = [this](TVornCompress&, int disk, std::string& path) {
      newDisks.emplace_back(disk, path);
    };
    copier.CopyToVolumes(dir / "disks", "files.1");
  }

  void ExtractFrom(const std::string& volume1, TVornCompress& reader) {
    reader.SetCompressedFile(volume1);
    reader.SetExtractDirectory(dir / "out");
    reader.SetFilesToProcess({dir / "a.txt", dir / "b.bin"});
    reader.Extract();
  }

  TempDirectory dir;
  const std::string noise = RandomBytes(250'000, 3);
  std::vector<std::pair<int, std::string>> newDisks;
};

TEST_F(VolumeSetTest, MembersSplitInsideAChunkAreRestored) {
  TVornCompress copier(nullptr);
  Split(copier);
  EXPECT_EQ((newDisks), (std::vector<std::pair<int, std::string>>{{2, dir / "disks"}, {3, dir / "disks"}}));
  // Full disks hold exactly their size; the last holds the rest.
  EXPECT_EQ(ReadTextFile(dir / "disks\\files.1").size(), 100'000U);
  EXPECT_EQ(ReadTextFile(dir / "disks\\files.2").size(), 100'000U);
  EXPECT_FALSE(base::FileExists(dir / "disks\\files.4"));

  // The directory in memory, and on volume 1, describes the set.
  const auto& headers = copier.Headers();
  EXPECT_TRUE(headers.Spanned());
  const auto& a = headers.FileHeaders(0);
  const auto& b = headers.FileHeaders(1);
  EXPECT_EQ(a.NextHeader, 5 + 172);
  EXPECT_EQ(b.NextHeader, 5 + 2 * 172);
  EXPECT_EQ(a.DataStart, 5 + 2 * 172);
  EXPECT_EQ(a.FirstVolume, 1);
  EXPECT_EQ(b.DataStart, a.DataEnd + 1);
  EXPECT_EQ(b.FirstVolume, 1);
  EXPECT_EQ(b.LastVolume, 3);
  // 100,000 - DataStart is no multiple of the 8,192-byte chunks: one chunk was cut by the disk.
  EXPECT_NE((kDiskSize - b.DataStart) % 8192, 0);
  EXPECT_EQ(b.DataEnd + 1 + 2 * kDiskSize - b.DataStart, b.CompressedSize);
  EXPECT_EQ(copier.CompressedFile(), dir / "source.1");

  TVornCompress reader(nullptr);
  reader.SetCompressedFile(dir / "disks\\files.1");
  ASSERT_EQ(reader.FileCount(), 2);
  EXPECT_EQ(static_cast<const archive::TFileHeaderRecord&>(reader.Headers().FileHeaders(1)),
            static_cast<const archive::TFileHeaderRecord&>(b));
  ExtractFrom(dir / "disks\\files.1", reader);
  EXPECT_EQ(ReadTextFile(dir / "out\\a.txt"), "first member");
  EXPECT_EQ(ReadTextFile(dir / "out\\b.bin"), noise);
}

TEST_F(VolumeSetTest, VolumesElsewhereAreFoundThroughOnNewDiskAndTheDirectoryIsKept) {
  TVornCompress copier(nullptr);
  Split(copier);
  base::ForceDirectories(dir / "second");
  ASSERT_TRUE(base::RenameFile(dir / "disks\\files.2", dir / "second\\files.2"));
  ASSERT_TRUE(base::RenameFile(dir / "disks\\files.3", dir / "second\\files.3"));

  TVornCompress reader(nullptr);
  std::vector<std::pair<int, std::string>> asked;
  reader.OnNewDisk = [&](TVornCompress&, int disk, std::string& path) {
    asked.emplace_back(disk, path);
    path = dir / "second\\";
  };
  ExtractFrom(dir / "disks\\files.1", reader);
  EXPECT_EQ(ReadTextFile(dir / "out\\b.bin"), noise);
  // Asked once, for disk 2 where it was expected; disk 3 was looked for where disk 2 was found.
  EXPECT_EQ(asked, (std::vector<std::pair<int, std::string>>{{2, dir / "disks"}}));
  EXPECT_EQ(reader.CompressedFile(), dir / "second\\files.3");
}

TEST_F(VolumeSetTest, AMissingVolumeEndsExtraction) {
  TVornCompress copier(nullptr);
  Split(copier);
  ASSERT_TRUE(base::DeleteFile(dir / "disks\\files.2"));
  {
    TVornCompress reader(nullptr);
    try {
      ExtractFrom(dir / "disks\\files.1", reader);
      FAIL() << "extracted without volume 2";
    } catch (const base::EVornCompress& e) {
      EXPECT_EQ(e.Message(), "Could not open the correct disk file 2");
    }
    EXPECT_TRUE(reader.Abort());
  }
  TVornCompress reader(nullptr);
  int asked = 0;
  reader.OnNewDisk = [&](TVornCompress&, int, std::string& path) {
    ++asked;
    path = dir / "nowhere";
  };
  try {
    ExtractFrom(dir / "disks\\files.1", reader);
    FAIL() << "extracted without volume 2";
  } catch (const base::EVornCompress& e) {
    EXPECT_EQ(e.Message(), "Cannot open the compressed file " + (dir / "nowhere\\files.2"));
  }
  EXPECT_EQ(asked, 4);
}

// A handler that sets Abort (Cancel at the disk prompt) ends the extraction as the user's abort:
// quietly through OnAborted, without asking again.
TEST_F(VolumeSetTest, AbortSetAtTheVolumePromptStopsWithoutAskingAgain) {
  TVornCompress copier(nullptr);
  Split(copier);
  ASSERT_TRUE(base::DeleteFile(dir / "disks\\files.2"));
  TVornCompress reader(nullptr);
  int asked = 0;
  int aborted = 0;
  reader.OnNewDisk = [&](TVornCompress& sender, int, std::string&) {
    ++asked;
    sender.SetAbort(true);
  };
  reader.OnAborted = [&](base::TPersistent*) { ++aborted; };
  ExtractFrom(dir / "disks\\files.1", reader);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(aborted, 1);
  EXPECT_TRUE(reader.Abort());
}

// Copying rewrites the directory in memory for the volumes, so the component must read the
// source's own directory again for whatever comes next: a retry after a failed copy, or an
// extraction from the source archive.
TEST_F(VolumeSetTest, AfterCopyingTheSourceDirectoryIsReadAgain) {
  TVornCompress copier(nullptr);
  copier.SetCompressedFile(dir / "source.1");
  copier.CreateVolume = Disks(kDiskSize);
  EXPECT_THROW(copier.CopyToVolumes(dir / "disks", "files.1"), base::EVornCompress);  // no OnNewDisk
  EXPECT_FALSE(copier.HeadersLoaded());

  Split(copier);
  EXPECT_FALSE(copier.HeadersLoaded());
  EXPECT_EQ(copier.Headers().FileHeaders(1).LastVolume, 3);  // still describes the set written
  TVornCompress reader(nullptr);
  ExtractFrom(dir / "disks\\files.1", reader);
  EXPECT_EQ(ReadTextFile(dir / "out\\a.txt"), "first member");
  EXPECT_EQ(ReadTextFile(dir / "out\\b.bin"), noise);

  copier.SetExtractDirectory(dir / "again");
  copier.SetFilesToProcess({dir / "a.txt", dir / "b.bin"});
  copier.Extract();
  EXPECT_EQ(ReadTextFile(dir / "again\\a.txt"), "first member");
  EXPECT_EQ(ReadTextFile(dir / "again\\b.bin"), noise);
}

TEST_F(VolumeSetTest, CopyingFailsWithoutANewDisk) {
  TVornCompress copier(nullptr);
  copier.SetCompressedFile(dir / "source.1");
  copier.CreateVolume = Disks(kDiskSize);
  try {
    copier.CopyToVolumes(dir / "disks", "files.1");
    FAIL() << "copied 250,000 bytes onto one disk";
  } catch (const base::EVornCompress& e) {
    EXPECT_EQ(e.Message(),
              "There was no event handler for the OnNewDisk event, therefore no new disk could be inserted");
  }
  EXPECT_TRUE(copier.Abort());

  TVornCompress tiny(nullptr);
  tiny.SetCompressedFile(dir / "source.1");
  tiny.CreateVolume = [](const std::string& fileName) -> std::unique_ptr<base::TStream> {
    const bool first = fileName.ends_with(".1");
    return std::make_unique<archive::TCappedStream>(
        std::make_unique<base::TFileStream>(fileName, base::TFileOpenMode::fmCreate), first ? kDiskSize : 10);
  };
  tiny.OnNewDisk = [](TVornCompress&, int, std::string&) {};
  try {
    tiny.CopyToVolumes(dir / "disks", "files.1");
    FAIL() << "copied onto a disk of 10 bytes";
  } catch (const base::EVornCompress& e) {
    EXPECT_EQ(e.Message(), "There is too little space on this disk to operate");
  }
}

}  // namespace
