// A disk that fills up under each writing operation: without an OnFullDisk handler the operation
// fails with EvcDiskFull; a handler that returns lets it go on with the bytes that did not fit
// lost. The disk is a capped stream put where the operation creates its file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "ArchiveTestSupport.h"
#include "archive/CappedStream.h"
#include "archive/VornCompress.h"
#include "base/Exceptions.h"

namespace {

using namespace archivetest;
using archive::TlzhCommand;
using archive::TVornCompress;

constexpr int64_t kDiskSize = 3'000;

class FullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFile(dir / "noise.bin", noise);
    CompressFiles(dir / "files.1", {dir / "noise.bin"});
    base::ForceDirectories(dir / "out");
  }

  // Gives the operation a disk of kDiskSize bytes for the file it creates.
  void GiveSmallDisk(TVornCompress& component) {
    component.CreateTarget = [this](const std::string& fileName) -> std::unique_ptr<base::TStream> {
      created = fileName;
      return std::make_unique<archive::TCappedStream>(
          std::make_unique<base::TFileStream>(fileName, base::TFileOpenMode::fmCreate), kDiskSize);
    };
  }

  TempDirectory dir;
  // 20,000 bytes that do not compress: every operation writes more than the disk holds.
  const std::string noise = RandomBytes(20'000, 11);
  std::string created;
};

struct TOperationCase {
  const char* what;
  // Runs the operation; returns the file it writes.
  std::function<std::string(TVornCompress&, const TempDirectory&)> run;
  // The error once a handler let the operation go on, or nullptr for none.
  const char* errorAfterHandler;
};

const TOperationCase kOperations[] = {
    {"Extract",
     [](TVornCompress& component, const TempDirectory& dir) {
       component.SetCompressedFile(dir / "files.1");
       component.SetExtractDirectory(dir / "out");
       component.SetFilesToProcess({dir / "noise.bin"});
       component.Extract();
       return dir / "out\\noise.bin";
     },
     // The member's size is checked at its end.
     "The decompressed file's size does not match with the actual size of the file.  The file is "},
    {"Compress",
     [](TVornCompress& component, const TempDirectory& dir) {
       component.SetCompressedFile(dir / "new.1");
       component.SetFilesToProcess({dir / "noise.bin"});
       component.Compress(TlzhCommand::lzcOverwrite, 4);
       return dir / "new.1";
     },
     nullptr},
    {"CopyFile",
     [](TVornCompress& component, const TempDirectory& dir) {
       component.CopyFile(dir / "noise.bin", dir / "copy.bin");
       return dir / "copy.bin";
     },
     nullptr},
};

TEST_F(FullDiskTest, WithoutAHandlerTheOperationFailsWithDiskFull) {
  for (const TOperationCase& c : kOperations) {
    SCOPED_TRACE(c.what);
    TVornCompress component(nullptr);
    GiveSmallDisk(component);
    try {
      c.run(component, dir);
      ADD_FAILURE() << "wrote 20,000 bytes onto a disk of 3,000";
    } catch (const base::EVornCompress& e) {
      EXPECT_EQ(typeid(e), typeid(base::EvcDiskFull));
      EXPECT_EQ(e.Message(), "The disk is full");
    }
    EXPECT_FALSE(created.empty()) << "the operation did not write through CreateTarget";
    created.clear();
  }
}

TEST_F(FullDiskTest, AHandlerThatReturnsLetsTheOperationGoOnWithTheRestLost) {
  for (const TOperationCase& c : kOperations) {
    SCOPED_TRACE(c.what);
    TVornCompress component(nullptr);
    GiveSmallDisk(component);
    int fullDisks = 0;
    component.OnFullDisk = [&](base::TPersistent*) { ++fullDisks; };
    std::string written;
    try {
      written = c.run(component, dir);
      EXPECT_EQ(c.errorAfterHandler, nullptr) << "no error";
      EXPECT_FALSE(component.Abort());
    } catch (const base::EVornCompress& e) {
      ASSERT_NE(c.errorAfterHandler, nullptr) << e.Message();
      EXPECT_EQ(typeid(e), typeid(base::EVornCompress));
      EXPECT_EQ(e.Message(), c.errorAfterHandler + (dir / "noise.bin"));
      written = created;
    }
    EXPECT_GE(fullDisks, 1);
    EXPECT_EQ(written, created);
    EXPECT_EQ(ReadTextFile(written).size(), static_cast<size_t>(kDiskSize));
    created.clear();
  }
}

}  // namespace
