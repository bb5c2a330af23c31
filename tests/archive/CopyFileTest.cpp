/*
 * Covers CopyFile, which copies one plain file without an archive but with the same kind of
 * events, overwrite rules and abort flag as extraction. Data moves in blocks of 8,192 bytes, with
 * an OnStatus report for each block and a last one marked done. An abort returns quietly, while a
 * source that cannot be opened raises EVornCompress.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArchiveTestSupport.h"
#include "archive/VornCompress.h"
#include "base/Exceptions.h"

namespace {

using namespace archivetest;
using archive::TlzhFileStats;
using archive::TOverwriteType;
using archive::TVornCompress;

struct TReport {
  int64_t bytesDone;
  uint8_t percent;
  bool done;
  bool operator==(const TReport&) const = default;
};

TEST(CopyFileTest, ASourceOfExactlyOneBufferReadsASecondEmptyBlock) {
  TempDirectory dir;
  const std::string content = RandomBytes(8192, 5);
  MakeFile(dir / "source.bin", content, kBaseFileTime + 30'000'000);  // 3 seconds later
  TVornCompress component(nullptr);
  std::vector<TReport> reports;
  component.OnStatus = [&](TVornCompress&, const TlzhFileStats& stats) {
    EXPECT_EQ(stats.FileName, dir / "source.bin");
    reports.push_back({stats.BytesDone, stats.FilePercentDone, stats.Done});
  };
  component.CopyFile(dir / "source.bin", dir / "copy.bin");
  // The first block fills the buffer, so a second read is needed to find the end; it returns
  // nothing but is reported too, and the third report marks completion.
  EXPECT_EQ(reports, (std::vector<TReport>{{8192, 100, false}, {8192, 100, false}, {8192, 100, true}}));
  EXPECT_EQ(ReadTextFile(dir / "copy.bin"), content);
  EXPECT_EQ(FileTimeOf(dir / "copy.bin"), kBaseFileTime + 20'000'000);  // in DOS steps of 2 seconds
  // CopyFile splits its target into these two properties, which is why a handler can redirect the
  // copy through SetDestFileName.
  EXPECT_EQ(component.ExtractDirectory(), dir.Path());
  EXPECT_EQ(component.DestFileName(), "copy.bin");
}

TEST(CopyFileTest, ExistingDestinationsFollowTheOverwriteRule) {
  TempDirectory dir;
  MakeFile(dir / "new.txt", "new", kBaseFileTime);
  MakeFile(dir / "old.txt", "old", kBaseFileTime - kOneHour);
  TVornCompress component(nullptr);
  int replaced = 0;
  component.OnReplace = [&](TVornCompress&, const TlzhFileStats&) { ++replaced; };

  component.SetOverwrite(TOverwriteType::owNever);
  component.CopyFile(dir / "new.txt", dir / "old.txt");
  EXPECT_EQ(ReadTextFile(dir / "old.txt"), "old");

  component.SetOverwrite(TOverwriteType::owDate);
  // The source is one hour newer than the target, so the date rule lets it through.
  component.CopyFile(dir / "new.txt", dir / "old.txt");
  EXPECT_EQ(ReadTextFile(dir / "old.txt"), "new");
  EXPECT_EQ(replaced, 1);

  // A handler may redirect the copy.
  MakeFile(dir / "newer.txt", "newer", kBaseFileTime + kOneHour);
  component.OnReplace = [&](TVornCompress& sender, const TlzhFileStats&) {
    sender.SetDestFileName("other.txt");
  };
  component.CopyFile(dir / "newer.txt", dir / "old.txt");
  EXPECT_EQ(ReadTextFile(dir / "old.txt"), "new");
  EXPECT_EQ(ReadTextFile(dir / "other.txt"), "newer");
}

TEST(CopyFileTest, AbortStopsQuietlyAndMissingSourcesRaise) {
  TempDirectory dir;
  MakeFile(dir / "source.bin", RandomBytes(20'000, 6));
  TVornCompress component(nullptr);
  int reports = 0;
  component.OnStatus = [&](TVornCompress& sender, const TlzhFileStats&) {
    ++reports;
    sender.SetAbort(true);
  };
  component.CopyFile(dir / "source.bin", dir / "copy.bin");
  EXPECT_EQ(reports, 1);
  // The abort takes effect after the first block, and the partial file stays on disk.
  EXPECT_EQ(ReadTextFile(dir / "copy.bin").size(), 8192U);

  try {
    component.CopyFile(dir / "missing.bin", dir / "copy2.bin");
    FAIL() << "copied a missing file";
  } catch (const base::EVornCompress& e) {
    EXPECT_EQ(e.Message(), "Cannot open the file " + (dir / "missing.bin"));
  }
  // The flag left by the aborted copy above is gone, although the call after it failed.
  EXPECT_FALSE(component.Abort());  // failures of CopyFile pass through untouched
}

}  // namespace
