#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ArchiveTestSupport.h"
#include "archive/VornCompress.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"

namespace {

using namespace archivetest;
using archive::TlzhCommand;
using archive::TlzhFileStats;
using archive::TOverwriteType;
using archive::TVornCompress;

// An archive of three members made in a directory of its own: an empty file, a short text and a
// text of 200,000 bytes.
class ExtractTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFile(dir / "empty.txt", "", kBaseFileTime);
    MakeFile(dir / "short.txt", "short text", kBaseFileTime + kOneHour + 10'000'000);  // an odd second
    MakeFile(dir / "big.txt", big, kBaseFileTime + 2 * kOneHour);
    CompressFiles(archiveName, {dir / "empty.txt", dir / "short.txt", dir / "big.txt"},
                  TlzhCommand::lzcOverwrite, 7);
    component.SetCompressedFile(archiveName);
    component.SetExtractDirectory(dir / "out");
  }

  void ExtractAll() {
    component.SetFilesToProcess({dir / "empty.txt", dir / "short.txt", dir / "big.txt"});
    component.Extract();
  }

  // Declaration order matters: archiveName is built from dir, and members are destroyed in
  // reverse, so component goes away before the temporary directory does.
  TempDirectory dir;
  const std::string archiveName = dir / "files.1";
  const std::string big = CompressibleBytes(200'000, 1);
  TVornCompress component{nullptr};
};

TEST_F(ExtractTest, RestoresContentsAndDatesOfEveryMember) {
  ExtractAll();
  EXPECT_EQ(ReadTextFile(dir / "out\\empty.txt"), "");
  EXPECT_EQ(ReadTextFile(dir / "out\\short.txt"), "short text");
  EXPECT_EQ(ReadTextFile(dir / "out\\big.txt"), big);
  // Dates travel in the 2-second steps of DOS dates.
  EXPECT_EQ(FileTimeOf(dir / "out\\empty.txt"), kBaseFileTime);
  EXPECT_EQ(FileTimeOf(dir / "out\\short.txt"), kBaseFileTime + kOneHour);
  EXPECT_EQ(FileTimeOf(dir / "out\\big.txt"), kBaseFileTime + 2 * kOneHour);
  EXPECT_FALSE(component.Abort());
  EXPECT_EQ(component.FilesToProcess().Count(), 0);
}

TEST_F(ExtractTest, DirectoryDescribesTheChainedLayout) {
  ASSERT_EQ(component.FileCount(), 3);
  const auto& headers = component.Headers();
  EXPECT_FALSE(headers.Spanned());
  // The walk follows the chain of headers from the end of the 5-byte preamble. For the empty
  // member DataStart is 5 + 172 = 177, its 8 bytes end at DataEnd 184, and the next header starts
  // at 185.
  int32_t position = 5;
  for (int i = 0; i < 3; ++i) {
    const auto& h = headers.FileHeaders(i);
    EXPECT_EQ(h.Number, i + 1);
    EXPECT_EQ(h.DataStart, position + 172);
    EXPECT_EQ(h.CompressedSize, h.DataEnd - h.DataStart + 1);
    EXPECT_EQ(h.NextHeader, h.DataEnd + 1);
    EXPECT_EQ(h.UniqueID, 7);
    EXPECT_EQ(h.FirstVolume, 0);
    EXPECT_EQ(h.LastVolume, 0);
    EXPECT_EQ(h.FileVersion, "");  // no version resource
    position = h.NextHeader;
  }
  // The last member's NextHeader points just past its data, which is the end of the file, so
  // nothing follows the chain.
  EXPECT_EQ(position, base::TFileStream(archiveName, base::TFileOpenMode::fmOpenRead).Size());
  EXPECT_EQ(headers.FileHeaders(2).FileSize, 200'000);
  EXPECT_EQ(headers.FileHeaders(0).CompressedSize, 8);  // an empty zlib stream
  EXPECT_EQ(component.IndexOfUniqueID(7), 2);           // the last member carrying it
  EXPECT_EQ(component.IndexOfUniqueID(8), -1);
  EXPECT_EQ(component.IndexOfUniqueID(2000), -1);

  TlzhFileStats stats;
  // Indexes count from 0, so 1 is short.txt; TotalSize covers the whole archive, 0 + 10 + 200,000
  // bytes.
  component.GetFileStats(1, stats);
  EXPECT_EQ(stats.FileName, dir / "short.txt");
  EXPECT_EQ(stats.FileSize, 10);
  EXPECT_EQ(stats.TotalSize, 200'010);
  EXPECT_EQ(stats.Header.FileSize, 10);
  try {
    component.GetFileStats(3, stats);
    FAIL() << "read the stats of a fourth member";
  } catch (const base::EVornCompress& e) {
    EXPECT_EQ(e.Message(), "Tried to access the 3th file. This file is not defined");
  }
}

TEST_F(ExtractTest, ReportsProgressPerOutputBlock) {
  std::vector<TlzhFileStats> reports;
  component.OnStatus = [&](TVornCompress&, const TlzhFileStats& stats) { reports.push_back(stats); };
  ExtractAll();
  // The empty member: one report, done, 0 percent (its size divides nothing).
  ASSERT_GE(reports.size(), 3U);
  EXPECT_TRUE(reports[0].Done);
  EXPECT_EQ(reports[0].FilePercentDone, 0);
  EXPECT_EQ(reports[1].BytesDone, 10);
  EXPECT_EQ(reports[1].FilePercentDone, 100);
  EXPECT_TRUE(reports[2].Done);
  // The big member in blocks of 4,096 bytes (48 blocks and a rest), then once more when done.
  ASSERT_EQ(reports.size(), 3U + 49 + 1);
  // Three reports come before: one for the empty member and two for the short one. The big one
  // follows with 48 * 4,096 = 196,608 bytes in full blocks, a rest of 3,392 and the done report.
  EXPECT_EQ(reports[3].BytesDone, 4096);
  EXPECT_EQ(reports[3].FilePercentDone, 2);  // 2.048 rounds to 2
  EXPECT_EQ(reports[3].TotalBytesDone, 10 + 4096);
  EXPECT_EQ(reports.back().BytesDone, 200'000);
  EXPECT_TRUE(reports.back().Done);
  EXPECT_EQ(reports.back().TotalPercentDone, 100);
}

TEST_F(ExtractTest, OverwriteRulesDecideAboutExistingTargets) {
  struct Case {
    TOverwriteType mode;
    int64_t existingAge;  // hours before the member's date (negative: newer)
    bool replaced;
  };
  // Neither side has a version, so owVersionDate falls back to the dates and replaces just an
  // older target, while owVersion finds nothing newer and keeps the target although it is an hour
  // older.
  const Case cases[] = {
      {TOverwriteType::owAlways, -5, true},      {TOverwriteType::owNever, 5, false},
      {TOverwriteType::owVersionDate, 0, false}, {TOverwriteType::owVersionDate, 1, true},
      {TOverwriteType::owDate, -1, false},       {TOverwriteType::owVersion, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    const std::string target = dir / "out\\short.txt";
    base::ForceDirectories(dir / "out");
    const int64_t memberTime = static_cast<int64_t>(kBaseFileTime + kOneHour);
    // A positive age is subtracted, so 5 makes the target five hours older than the member and -5
    // five hours newer.
    MakeFile(target, "old",
             static_cast<uint64_t>(memberTime - c.existingAge * static_cast<int64_t>(kOneHour)));
    int replaceCalls = 0;
    std::vector<bool> done;
    component.OnReplace = [&](TVornCompress&, const TlzhFileStats&) { ++replaceCalls; };
    component.OnStatus = [&](TVornCompress&, const TlzhFileStats& stats) { done.push_back(stats.Done); };
    component.SetOverwrite(c.mode);
    component.SetFilesToProcess({dir / "short.txt"});
    component.Extract();
    EXPECT_EQ(ReadTextFile(target), c.replaced ? "short text" : "old");
    // OnReplace fires when an existing target gives way, not when the rule keeps it.
    EXPECT_EQ(replaceCalls, c.replaced ? 1 : 0);
    if (!c.replaced) {
      EXPECT_EQ(done, std::vector<bool>{true});  // reported once, as done
    }
  }
}

TEST_F(ExtractTest, HandlersRenameAndSkipMembers) {
  component.SetDestFileName("renamed.txt");
  component.OnBeforeExtracting = [&](TVornCompress& sender, const TlzhFileStats& stats) {
    // The skip applies to the current member alone: short.txt is extracted without the handler
    // resetting it.
    if (stats.FileSize == 0) sender.SetSkipFile(true);
  };
  ExtractAll();
  // The name set beforehand serves the first member written... which was skipped, so the second
  // gets its own name.
  EXPECT_FALSE(base::FileExists(dir / "out\\empty.txt"));
  EXPECT_FALSE(base::FileExists(dir / "out\\renamed.txt"));
  EXPECT_EQ(ReadTextFile(dir / "out\\short.txt"), "short text");
  EXPECT_EQ(component.DestFileName(), "");

  component.SetDestFileName("sub\\renamed.txt");  // only the name part counts
  component.SetFilesToProcess({dir / "short.txt", dir / "big.txt"});
  component.OnBeforeExtracting = nullptr;
  component.Extract();
  EXPECT_EQ(ReadTextFile(dir / "out\\renamed.txt"), "short text");
  EXPECT_EQ(ReadTextFile(dir / "out\\big.txt"), big);
}

TEST_F(ExtractTest, AMissingMemberFailsTheCallAndKeepsWhatWasExtracted) {
  // The order matters: short.txt stands before the missing name and survives, big.txt stands after
  // it and is not reached.
  component.SetFilesToProcess({dir / "short.txt", "missing.txt", dir / "big.txt"});
  try {
    component.Extract();
    FAIL() << "extracted a missing member";
  } catch (const base::EVornCompress& e) {
    EXPECT_EQ(e.Message(), "The file <missing.txt> was not found in the archive <" + archiveName + ">");
  }
  EXPECT_TRUE(base::FileExists(dir / "out\\short.txt"));
  EXPECT_FALSE(base::FileExists(dir / "out\\big.txt"));
  EXPECT_TRUE(component.Abort());
  EXPECT_EQ(component.FilesToProcess().Count(), 0);
}

TEST_F(ExtractTest, AbortFromOnStatusStopsAfterTheCurrentBlock) {
  int aborted = 0;
  component.OnAborted = [&](base::TPersistent*) { ++aborted; };
  component.OnStatus = [&](TVornCompress& sender, const TlzhFileStats& stats) {
    // The first report for big.txt, after one block, already meets both conditions, so 4,096 bytes
    // are written when the run stops; the partial file is kept and short.txt is not reached.
    if (stats.BytesDone > 0 && stats.FileSize > 10) sender.SetAbort(true);
  };
  component.SetFilesToProcess({dir / "big.txt", dir / "short.txt"});
  component.Extract();  // returns normally
  EXPECT_EQ(aborted, 1);
  EXPECT_TRUE(component.Abort());
  EXPECT_EQ(ReadTextFile(dir / "out\\big.txt").size(), 4096U);
  EXPECT_FALSE(base::FileExists(dir / "out\\short.txt"));
}

TEST_F(ExtractTest, DirectoryStaysLoadedAcrossVolumesOfOneSet) {
  ASSERT_EQ(component.FileCount(), 3);
  // Only the extension and the letter case differ from files.1, so the name counts as another
  // volume of the same set and the loaded directory stays valid; another base name drops it.
  component.SetCompressedFile(dir / "FILES.2");
  EXPECT_TRUE(component.HeadersLoaded());
  component.SetCompressedFile(dir / "other.1");
  EXPECT_FALSE(component.HeadersLoaded());
}

// An installation keeps its archive open from one member to the next; the members still come
// whole and in any order, and the archive is let go when keeping ends or another archive is named.
// (Windows refuses to rename a file open without delete sharing, as the archive is, which shows
// whether it is still open; POSIX renames it anyway.)
TEST_F(ExtractTest, AKeptArchiveServesTheNextExtractionsUntilItIsLetGo) {
  const auto renamable = [this] {
    const std::string moved = dir / "moved.1";
    if (!base::RenameFile(archiveName, moved)) return false;
    base::RenameFile(moved, archiveName);
    return true;
  };
  component.SetKeepSourceOpen(true);
  const std::pair<const char*, std::string> members[] = {
      {"big.txt", big}, {"short.txt", "short text"}, {"big.txt", big}, {"empty.txt", ""}};
  for (const auto& [name, content] : members) {
    SCOPED_TRACE(name);
    base::DeleteFile(dir / ("out\\" + std::string(name)));
    component.SetFilesToProcess({dir / name});
    component.Extract();
    EXPECT_EQ(ReadTextFile(dir / ("out\\" + std::string(name))), content);
  }
#ifdef _WIN32
  EXPECT_FALSE(renamable());
#endif
  component.SetKeepSourceOpen(false);
  EXPECT_TRUE(renamable());

  component.SetKeepSourceOpen(true);
  component.SetFilesToProcess({dir / "short.txt"});
  component.Extract();
#ifdef _WIN32
  EXPECT_FALSE(renamable());
#endif
  component.SetCompressedFile(dir / "other.1");
  EXPECT_TRUE(renamable());
}

TEST(ExtractAtOffsetTest, AnArchiveInsideAHostFileReadsTheSame) {
  TempDirectory dir;
  MakeFile(dir / "a.txt", "alpha");
  MakeFile(dir / "b.txt", CompressibleBytes(70'000, 2));
  CompressFiles(dir / "plain.1", {dir / "a.txt", dir / "b.txt"});
  const std::string archiveBytes = ReadTextFile(dir / "plain.1");
  // The trailer means that the archive does not reach the end of the host, so reading must not
  // depend on the host's size.
  WriteTextFile(dir / "host.exe", std::string(1000, 'M') + archiveBytes + "trailer");

  TVornCompress plain(nullptr);
  plain.SetCompressedFile(dir / "plain.1");
  TVornCompress hosted(nullptr);
  hosted.SetCompressedFile(dir / "host.exe");
  // The offset is set before the first query, because FileCount loads the directory from that
  // position.
  hosted.SetOffset(1000);
  ASSERT_EQ(hosted.FileCount(), 2);
  ASSERT_EQ(plain.FileCount(), 2);
  for (int i = 0; i < 2; ++i) {
    // The positions in the headers equal those of the plain archive too, so they count from the
    // archive's own start and the offset of 1000 has to be added when data is read.
    EXPECT_EQ(static_cast<const archive::TFileHeaderRecord&>(hosted.Headers().FileHeaders(i)),
              static_cast<const archive::TFileHeaderRecord&>(plain.Headers().FileHeaders(i)));
  }
  hosted.SetExtractDirectory(dir / "out");
  hosted.SetFilesToProcess({dir / "a.txt", dir / "b.txt"});
  hosted.Extract();
  EXPECT_EQ(ReadTextFile(dir / "out\\a.txt"), "alpha");
  EXPECT_EQ(ReadTextFile(dir / "out\\b.txt"), CompressibleBytes(70'000, 2));
}

}  // namespace
