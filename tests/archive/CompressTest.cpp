/*
 * Builds archives through TVornCompress and checks the stored directory, the event reports and the
 * extracted contents. The usual path is to name the archive, set the list of files and then call
 * Compress with a command and one identifier, or CompressEach with an identifier per file. Queries
 * such as FileCount read the directory back from disk, which is how the tests see what was
 * written. Two tests build the same archive in different ways and demand equal bytes and equal
 * events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArchiveTestSupport.h"
#include "VersionFixtureFiles.h"
#include "archive/MemberDeflation.h"
#include "archive/VornCompress.h"
#include "base/Exceptions.h"
#include "base/Paths.h"

namespace {

using namespace archivetest;
using archive::TlzhCommand;
using archive::TlzhFileStats;
using archive::TVornCompress;

// Number counts within one batch, so the values start again at 1 where a later Compress call added
// members.
std::vector<int32_t> Numbers(TVornCompress& component) {
  std::vector<int32_t> numbers;
  for (int i = 0; i < component.FileCount(); ++i)
    numbers.push_back(component.Headers().FileHeaders(i).Number);
  return numbers;
}

TEST(CompressTest, BatchesAddedToOneArchiveNumberTheirEntriesFromOne) {
  TempDirectory dir;
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) MakeFile(dir / name, name);
  TVornCompress component(nullptr);
  component.SetCompressedFile(dir / "sub\\files.1");  // the directory chain is created
  // The blank entry is skipped without using up a number: b.txt becomes 2, not 3.
  component.SetFilesToProcess({dir / "a.txt", "  ", dir / "b.txt"});
  component.Compress(TlzhCommand::lzcOnlyAdd, 1);  // no archive yet: a new one
  component.SetFilesToProcess({dir / "c.txt"});
  component.Compress(TlzhCommand::lzcOnlyAdd, 2);
  // Compress leaves no directory loaded, so the query below reads the new entries from the archive
  // rather than an outdated list.
  EXPECT_FALSE(component.HeadersLoaded());
  EXPECT_EQ(Numbers(component), (std::vector<int32_t>{1, 2, 1}));
  // Members 0 and 1 share identifier 1, and the search returns the last member carrying it, so the
  // answer is 1 and not 0.
  EXPECT_EQ(component.IndexOfUniqueID(1), 1);
  EXPECT_EQ(component.IndexOfUniqueID(2), 2);

  component.SetExtractDirectory(dir / "out");
  component.SetFilesToProcess({dir / "a.txt", dir / "b.txt", dir / "c.txt"});
  component.Extract();
  for (const char* name : {"a.txt", "b.txt", "c.txt"})
    EXPECT_EQ(ReadTextFile(dir / ("out\\" + std::string(name))), name);

  component.SetFilesToProcess({dir / "c.txt"});
  component.Compress(TlzhCommand::lzcOverwrite, 3);
  EXPECT_EQ(Numbers(component), std::vector<int32_t>{1});
  EXPECT_EQ(component.Headers().FileHeaders(0).FileName, dir / "c.txt");
}

TEST(CompressTest, StoredNamesAreCutTo100Characters) {
  TempDirectory dir;
  // The two directory names and the file name alone add 60 + 1 + 50 + 11 = 122 characters, so the
  // path passes 100 however short the temporary directory is.
  const std::string deep = dir / std::string(60, 'd') + "\\" + std::string(50, 'e');
  base::ForceDirectories(deep);
  const std::string source = deep + "\\member.txt";
  ASSERT_GT(source.size(), 100U);
  MakeFile(source, "deep");
  CompressFiles(dir / "files.1", {source});

  TVornCompress component(nullptr);
  component.SetCompressedFile(dir / "files.1");
  ASSERT_EQ(component.FileCount(), 1);
  EXPECT_EQ(component.Headers().FileHeaders(0).FileName, source.substr(0, 100));
  EXPECT_EQ(component.Headers().FileHeaders(0).FileSize, 4);
  // The lookup compares the full name asked for with the cut name in the directory, so a member
  // with a longer path is not found by that path.
  component.SetFilesToProcess({source});
  try {
    component.Extract();
    FAIL() << "found a member by its uncut name";
  } catch (const base::EVornCompress& e) {
    EXPECT_EQ(e.Message(),
              "The file <" + source + "> was not found in the archive <" + (dir / "files.1") + ">");
  }
}

TEST(CompressTest, TheFileVersionOfTheSourceIsStored) {
  TempDirectory dir;
  CompressFiles(dir / "files.1", {versiontest::Fixture("v1.10.0.0.dll")});
  TVornCompress component(nullptr);
  component.SetCompressedFile(dir / "files.1");
  ASSERT_EQ(component.FileCount(), 1);
  EXPECT_EQ(component.Headers().FileHeaders(0).FileVersion, "1.10.0.0");
}

TEST(CompressTest, ReportsProgressAndStopsOnAbort) {
  TempDirectory dir;
  MakeFile(dir / "noise.bin", RandomBytes(300'000, 9));
  MakeFile(dir / "small.txt", "small");
  TVornCompress component(nullptr);
  component.SetCompressedFile(dir / "files.1");
  std::vector<TlzhFileStats> reports;
  component.OnStatus = [&](TVornCompress&, const TlzhFileStats& stats) { reports.push_back(stats); };
  std::vector<std::string> before, after;
  component.OnBeforeAdding = [&](TVornCompress&, const TlzhFileStats& stats) {
    before.push_back(stats.FileName);
  };
  component.OnAfterAdding = [&](TVornCompress&, const TlzhFileStats& stats) {
    after.push_back(stats.FileName);
    EXPECT_EQ(stats.CompressedSize, stats.Header.CompressedSize);
  };
  component.SetFilesToProcess({dir / "noise.bin", dir / "small.txt"});
  component.Compress(TlzhCommand::lzcOverwrite, 0);
  EXPECT_EQ(before, (std::vector<std::string>{dir / "noise.bin", dir / "small.txt"}));
  EXPECT_EQ(after, before);
  // Progress comes with every full output buffer of 65,536 bytes, then once for the finished member.
  ASSERT_GE(reports.size(), 4U);
  // The last two reports are the finished noise.bin and the finished small.txt, which is too small
  // to fill a buffer. Noise slightly over 300,000 bytes fills 4 buffers (262,144 bytes), giving 6
  // reports; the assertion above keeps the subtraction from wrapping.
  const size_t blocks = reports.size() - 2;
  for (size_t i = 0; i < blocks; ++i) {
    EXPECT_EQ(reports[i].CompressedSize, static_cast<int64_t>(65'536 * (i + 1)));
    EXPECT_FALSE(reports[i].Done);
  }
  const TlzhFileStats& noise = reports[blocks];
  EXPECT_TRUE(noise.Done);
  EXPECT_EQ(noise.BytesDone, 300'000);
  EXPECT_GT(noise.CompressedSize, 300'000);  // noise does not compress
  // The ratio stops at 100 even though the stream is larger than its source.
  EXPECT_EQ(noise.CompressionRatio, 100);
  EXPECT_EQ(reports.back().TotalBytesDone, 300'005);
  EXPECT_EQ(reports.back().TotalPercentDone, 100);

  // An abort asked for by a handler is no error: Compress fires OnAborted once, empties the list
  // and returns, while the Abort flag stays set for the caller to read.
  int aborted = 0;
  component.OnAborted = [&](base::TPersistent*) { ++aborted; };
  component.OnStatus = [](TVornCompress& sender, const TlzhFileStats&) { sender.SetAbort(true); };
  component.SetFilesToProcess({dir / "noise.bin"});
  component.Compress(TlzhCommand::lzcOverwrite, 0);  // returns normally
  EXPECT_EQ(aborted, 1);
  EXPECT_TRUE(component.Abort());
  EXPECT_EQ(component.FilesToProcess().Count(), 0);
}

// Members are deflated on several threads and written in their order: the archive holds the same
// bytes, and the events come in the same order with the same values, whatever the thread count.
// The members mix sizes around the output buffer (65,536 bytes), an empty file, noise and text,
// and one whose stream is too large to be kept in memory; all of them extract as they were.
TEST(CompressTest, ParallelBuildsWriteTheBytesAndEventsOfAOneThreadBuild) {
  TempDirectory dir;
  const std::vector<std::pair<std::string, std::string>> members = {
      {"text.txt", CompressibleBytes(400'000, 1)},
      {"empty.txt", ""},
      {"noise.bin", RandomBytes(200'000, 2)},
      {"small.txt", "small"},
      {"edge.bin", RandomBytes(65'536, 3)},
      {"large.bin", RandomBytes(archive::kMemberInMemoryLimit + 100'000, 6)},
      {"more.txt", CompressibleBytes(90'000, 4)},
      {"last.bin", RandomBytes(150'000, 5)}};
  std::vector<std::string> files;
  for (const auto& [name, content] : members) {
    MakeFile(dir / name, content);
    files.push_back(dir / name);
  }
  const auto build = [&](int threads, std::vector<std::string>& events) {
    // The thread count is part of the name, so the builds do not overwrite one another and the
    // one-thread archive is still there as files1.1 for the reader below.
    const std::string archiveName = dir / ("files" + std::to_string(threads) + ".1");
    TVornCompress component(nullptr);
    component.SetCompressThreads(threads);
    component.SetCompressedFile(archiveName);
    const auto log = [&events](const char* what) {
      return [&events, what](TVornCompress&, const TlzhFileStats& stats) {
        events.push_back(std::string(what) + " " + stats.FileName + " " + std::to_string(stats.BytesDone) +
                         " " + std::to_string(stats.CompressedSize) + " " +
                         std::to_string(stats.TotalBytesDone) + (stats.Done ? " done" : ""));
      };
    };
    component.OnBeforeAdding = log("before");
    component.OnStatus = log("status");
    component.OnAfterAdding = log("after");
    component.SetFilesToProcess(files);
    component.Compress(TlzhCommand::lzcOverwrite, 7);
    return ReadTextFile(archiveName);
  };
  std::vector<std::string> oneThreadEvents;
  const std::string oneThread = build(1, oneThreadEvents);
  // These bounds keep the comparison from passing on empty results. The three smaller noise
  // members alone need 200,000 + 65,536 + 150,000 = 415,536 bytes, and eight members with a
  // before, a done and an after line give 24 events.
  ASSERT_GT(oneThread.size(), 400'000U);
  ASSERT_GT(oneThreadEvents.size(), 20U);
  for (int threads : {2, 3, 8}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    std::vector<std::string> events;
    // Comparing with == inside EXPECT_TRUE avoids printing both archives when they differ.
    EXPECT_TRUE(build(threads, events) == oneThread) << "the archive bytes differ";
    EXPECT_EQ(events, oneThreadEvents);
  }
  TVornCompress reader(nullptr);
  reader.SetCompressedFile(dir / "files1.1");
  reader.SetExtractDirectory(dir / "out");
  reader.SetFilesToProcess(files);
  reader.Extract();
  for (const auto& [name, content] : members)
    EXPECT_TRUE(ReadTextFile(dir / ("out\\" + name)) == content) << name;
}

// Adding a container's files in one call gives the archive and the events of adding each with a
// call of its own, to a new archive and to one that holds members already, on one or more threads;
// a source that cannot be opened ends both after the members before it.
TEST(CompressTest, AddingEachFileInOneCallMatchesACallPerFile) {
  TempDirectory dir;
  const std::vector<std::pair<std::string, std::string>> members = {
      {"text.txt", CompressibleBytes(150'000, 6)},
      {"empty.txt", ""},
      {"noise.bin", RandomBytes(70'000, 7)},
      {"small.txt", "small"},
      {"more.txt", CompressibleBytes(20'000, 8)}};
  std::vector<std::string> files;
  std::vector<int32_t> ids;
  for (const auto& [name, content] : members) {
    MakeFile(dir / name, content);
    files.push_back(dir / name);
    // The size is taken after the push, so the identifiers run from 11 to 15 and stay clear of 1
    // and 99, used below.
    ids.push_back(static_cast<int32_t>(10 + files.size()));
  }
  MakeFile(dir / "first.txt", CompressibleBytes(30'000, 9));
  struct TCase {
    const char* name;
    bool existingArchive;
    int threads;
    bool missingSource;
  };
  const TCase cases[] = {{"new archive, one thread", false, 1, false},
                         {"new archive, two threads", false, 2, false},
                         {"existing archive, two threads", true, 2, false},
                         {"a missing source, two threads", true, 2, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> sources = files;
    std::vector<int32_t> sourceIDs = ids;
    if (c.missingSource) {
      // The missing file goes to index 2 in both lists to keep files and identifiers paired;
      // text.txt and empty.txt come before it and are the two members that get stored.
      sources.insert(sources.begin() + 2, dir / "missing.txt");
      sourceIDs.insert(sourceIDs.begin() + 2, 99);
    }
    const int added = c.missingSource ? 2 : static_cast<int>(files.size());
    const auto build = [&](bool oneCall, std::vector<std::string>& events) {
      const std::string archiveName = dir / (oneCall ? "together.1" : "each.1");
      // The names are reused by the next case, and lzcOnlyAdd would append to an archive left over
      // from the last one.
      base::DeleteFile(archiveName);
      TVornCompress component(nullptr);
      component.SetCompressThreads(c.threads);
      component.SetCompressedFile(archiveName);
      // first.txt is stored before the handlers are set, so its events stay out of the log.
      if (c.existingArchive) {
        component.SetFilesToProcess({dir / "first.txt"});
        component.Compress(TlzhCommand::lzcOverwrite, 1);
      }
      const auto log = [&events](const char* what) {
        return [&events, what](TVornCompress&, const TlzhFileStats& stats) {
          // The totals are part of the line because a call per file counts just that file;
          // CompressEach has to start them afresh for each member to match.
          events.push_back(std::string(what) + " " + stats.FileName + " " + std::to_string(stats.BytesDone) +
                           " " + std::to_string(stats.TotalSize) + " " +
                           std::to_string(stats.TotalBytesDone) + " " +
                           std::to_string(stats.TotalCompressedSize) + " " +
                           std::to_string(stats.TotalPercentDone) + (stats.Done ? " done" : ""));
        };
      };
      component.OnBeforeAdding = log("before");
      component.OnStatus = log("status");
      component.OnAfterAdding = log("after");
      try {
        if (oneCall) {
          component.SetFilesToProcess(sources);
          component.CompressEach(sourceIDs);
        } else {
          for (size_t k = 0; k < sources.size(); ++k) {
            component.SetFilesToProcess({sources[k]});
            component.Compress(TlzhCommand::lzcOnlyAdd, sourceIDs[k]);
          }
        }
      } catch (const base::EVornCompress& error) {
        // Logged as an event, the failure is compared in both its text and its place in the
        // sequence.
        events.push_back(std::string("failed: ") + error.what());
      }
      component.SetFilesToProcess({});
      EXPECT_EQ(component.FileCount(), added + (c.existingArchive ? 1 : 0));
      // With the missing source and an existing archive, added is 2 and the identifier is 12. The
      // archive holds first.txt, text.txt and empty.txt, so it must be found at index 2.
      EXPECT_EQ(component.IndexOfUniqueID(sourceIDs[static_cast<size_t>(added) - 1]),
                component.FileCount() - 1);
      return ReadTextFile(archiveName);
    };
    std::vector<std::string> callPerFileEvents;
    std::vector<std::string> oneCallEvents;
    const std::string callPerFile = build(false, callPerFileEvents);
    ASSERT_GT(callPerFileEvents.size(), static_cast<size_t>(added) * 2);
    // rfind with position 0 tests for a prefix: the last event must be a failure exactly when a
    // source is missing.
    EXPECT_EQ(callPerFileEvents.back().rfind("failed: ", 0) == 0, c.missingSource)
        << callPerFileEvents.back();
    EXPECT_TRUE(build(true, oneCallEvents) == callPerFile) << "the archive bytes differ";
    EXPECT_EQ(oneCallEvents, callPerFileEvents);
  }
}

TEST(CompressTest, AddingEachFileWantsOneIdentifierPerFile) {
  TempDirectory dir;
  MakeFile(dir / "a.txt", "a");
  TVornCompress component(nullptr);
  component.SetCompressedFile(dir / "files.1");
  component.SetFilesToProcess({dir / "a.txt"});
  // One file with two identifiers is rejected before an archive is created, which the check at the
  // end of the test confirms too.
  EXPECT_THROW(component.CompressEach({1, 2}), base::EVornCompress);
  component.SetFilesToProcess({});
  component.CompressEach({});
  EXPECT_FALSE(base::FileExists(dir / "files.1")) << "no file, no archive";
}

TEST(CompressTest, FailuresNameTheFile) {
  TempDirectory dir;
  TVornCompress component(nullptr);
  component.SetCompressedFile(dir / "files.1");
  component.SetFilesToProcess({dir / "missing.txt"});
  try {
    component.Compress(TlzhCommand::lzcOverwrite, 0);
    FAIL() << "stored a missing file";
  } catch (const base::EVornCompress& e) {
    EXPECT_EQ(e.Message(), "Cannot open the file " + (dir / "missing.txt"));
  }
  EXPECT_TRUE(component.Abort());

  base::ForceDirectories(dir / "taken");
  // Abort is still set from the failure above, yet the next call gets as far as creating the
  // archive, so an old flag does not hold back a new call.
  component.SetCompressedFile(dir / "taken");  // a directory where the archive should be
  MakeFile(dir / "a.txt", "a");
  component.SetFilesToProcess({dir / "a.txt"});
  try {
    component.Compress(TlzhCommand::lzcOverwrite, 0);
    FAIL() << "created an archive over a directory";
  } catch (const base::EVornCompress& e) {
    EXPECT_EQ(e.Message(), "Cannot create the file " + (dir / "taken"));
  }
}

}  // namespace
