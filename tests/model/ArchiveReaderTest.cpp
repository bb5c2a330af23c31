// The reader kept for an archive other than the installer's: its directory is read once while
// the archive stays the same file, and again once the file changed.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "archive/VornCompress.h"
#include "model/ArchiveReader.h"
#include "support/TempDirectory.h"

namespace {

std::string Upper(std::string text) {
  // std::toupper is undefined for negative values other than EOF, hence the step through unsigned
  // char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void MakeArchive(const std::string& archivePath, const std::string& source, const std::string& content) {
  testsupport::WriteTextFile(source, content);
  archive::TVornCompress writer(nullptr);
  writer.SetCompressedFile(archivePath);
  writer.SetFilesToProcess({source});
  writer.Compress(archive::TlzhCommand::lzcOverwrite, 1);
}

TEST(ArchiveReaderTest, KeepsTheDirectoryUntilTheArchiveChanges) {
  testsupport::TempDirectory temp;
  const std::string archivePath = temp / "group.1";
  MakeArchive(archivePath, temp / "a.txt", "first");

  archive::TVornCompress& reader = model::ArchiveReaderFor(archivePath);
  reader.SetCompressedFile(archivePath);
  // Counting the files makes the reader load the directory, which the steps below expect to find
  // kept.
  ASSERT_EQ(reader.FileCount(), 1);
  ASSERT_TRUE(reader.HeadersLoaded());

  struct Step {
    const char* what;
    std::string path;
    bool rewrite;
    // What HeadersLoaded must give right after SetCompressedFile; it is asked before FileCount,
    // which would load the directory again.
    bool loadedAfter;
  };
  // The steps share one reader and run in order. The rewrite comes last, since the archive holds
  // b.txt from then on.
  const Step steps[] = {{"the same archive", archivePath, false, true},
                        {"the same archive, named in other case", Upper(archivePath), false, true},
                        {"the archive rewritten with another member", archivePath, true, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // The new member has another name and a longer text, so the archive differs in more than its
    // time of last write.
    if (step.rewrite) MakeArchive(archivePath, temp / "b.txt", "a longer second member");
    archive::TVornCompress& again = model::ArchiveReaderFor(step.path);
    EXPECT_EQ(&again, &reader) << "one reader per archive";
    again.SetCompressedFile(step.path);
    EXPECT_EQ(again.HeadersLoaded(), step.loadedAfter);
    ASSERT_EQ(again.FileCount(), 1);
    EXPECT_EQ(again.Headers().FileHeaders(0).FileName, step.rewrite ? temp / "b.txt" : temp / "a.txt");
  }
  // Another path gets a reader of its own, even though no archive was made there.
  EXPECT_NE(&model::ArchiveReaderFor(temp / "other.1"), &reader);
}

}  // namespace
