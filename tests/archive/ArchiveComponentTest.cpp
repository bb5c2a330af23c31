/*
 * Checks that a TVornCompress survives being written as project text and read back, and that the
 * shared archive component is a single ownerless object with its expected defaults.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "archive/ArchiveComponent.h"
#include "archive/VornCompress.h"
#include "base/ClassRegistry.h"
#include "base/ProjectReader.h"
#include "base/ProjectWriter.h"

namespace {

using archive::TVornCompress;

TEST(ArchiveComponentTest, PublishedPropertiesTravelThroughProjectText) {
  // The reader has to turn the class name in the text back into an object, so the class is
  // registered before anything is read.
  base::RegisterComponentClass(TVornCompress::StaticClassInfo());
  TVornCompress original(nullptr);
  original.SetName("Archive1");
  // Defaults are left out.
  EXPECT_EQ(base::WriteComponents(original), "object Archive1: TVornCompress\nend\n");

  original.SetCompressedFile("C:\\dist\\files.1");
  original.SetCompressionLevel(archive::TCompressionLevel::colFastest);
  original.SetExtractDirectory("C:\\target");
  // The blank middle item is there to be dropped: the expected text lists only a.dll and b.dll.
  original.SetFilesToProcess({"a.dll", "  ", "b.dll"});
  original.SetOffset(1000);
  original.SetOverwrite(archive::TOverwriteType::owVersionDate);
  original.SetAbort(true);
  const std::string text = base::WriteComponents(original);
  // Properties are expected in alphabetical order, not in the order they were set: Abort comes
  // first although it was set last.
  EXPECT_EQ(text,
            "object Archive1: TVornCompress\n"
            "  Abort = True\n"
            "  CompressedFile = 'C:\\dist\\files.1'\n"
            "  CompressionLevel = colFastest\n"
            "  ExtractDirectory = 'C:\\target'\n"
            "  FilesToProcess.Strings = (\n"
            "    'a.dll'\n"
            "    'b.dll')\n"
            "  Offset = 1000\n"
            "  Overwrite = owVersionDate\n"
            "end\n");
  // Read without an owner, so the unique_ptr is what frees the component.
  std::unique_ptr<base::TComponent> read(base::ReadComponents(text, nullptr));
  auto* copy = dynamic_cast<TVornCompress*>(read.get());
  ASSERT_NE(copy, nullptr);
  // Writing the copy again compares every written property at once.
  EXPECT_EQ(base::WriteComponents(*copy), text);
}

TEST(ArchiveComponentTest, ThereIsOneProcessWideInstanceWithoutOwner) {
  TVornCompress& component = archive::ArchiveComponent();
  EXPECT_EQ(&component, &archive::ArchiveComponent());
  EXPECT_EQ(component.Owner(), nullptr);
  EXPECT_EQ(component.CompressionLevel(), archive::TCompressionLevel::colMax);
  EXPECT_EQ(component.Overwrite(), archive::TOverwriteType::owAlways);
}

}  // namespace
