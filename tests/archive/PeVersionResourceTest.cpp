/*
 * Checks that the version resource is found in 32-bit and 64-bit PE images, and that damaged or
 * unrelated input gives no result instead of a wrong one. Fixture images are loaded into memory,
 * changed or cut there, and handed to ReadPeVersionResource through VersionResourceOf;
 * TVersionBlockTree then reads texts out of what was found. LayoutOf walks the headers of an
 * intact image on its own to locate the fields that the corruption cases overwrite through Put16
 * and Put32.
 */
#include "archive/PeVersionResource.h"

#include <gtest/gtest.h>

#include "VersionFixtureFiles.h"
#include "archive/ByteView.h"
#include "archive/VersionBlockTree.h"
#include "support/TempDirectory.h"

namespace {

using archive::ReadPeVersionResource;
using archive::TMemoryByteSource;
using Bytes = std::vector<uint8_t>;

Bytes ReadFixture(const std::string& name) {
  const std::string content = testsupport::ReadTextFile(versiontest::Fixture(name));
  return Bytes(content.begin(), content.end());
}

std::optional<Bytes> VersionResourceOf(const Bytes& image) {
  return ReadPeVersionResource(TMemoryByteSource(image));
}

// Stores the low byte first, as PE fields are. The checked at() makes a wrong offset throw instead
// of writing outside the image.
void Put16(Bytes& bytes, size_t at, uint16_t value) {
  bytes.at(at) = static_cast<uint8_t>(value);
  bytes.at(at + 1) = static_cast<uint8_t>(value >> 8);
}

// The low half goes first, so 0x12345678 is stored as 78 56 34 12.
void Put32(Bytes& bytes, size_t at, uint32_t value) {
  Put16(bytes, at, static_cast<uint16_t>(value));
  Put16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

TEST(PeVersionResourceTest, ReadsThirtyTwoAndSixtyFourBitImages) {
  // The same resource script linked into both kinds of image gives the same resource.
  const auto image64 = VersionResourceOf(ReadFixture("full64.exe"));
  const auto image32 = VersionResourceOf(ReadFixture("full32.dll"));
  ASSERT_TRUE(image64.has_value());
  ASSERT_TRUE(image32.has_value());
  EXPECT_EQ(*image64, *image32);
  const archive::TVersionBlockTree tree(*image64);
  // The key joins a language and a code page in hexadecimal: 0409 is US English and 04E4 is 1252.
  // The next key pairs Russian, 0419, with 04E3, which is 1251.
  EXPECT_EQ(tree.QueryText("\\StringFileInfo\\040904E4\\CompanyName"), "Fixture Makers Ltd.");
  EXPECT_EQ(tree.QueryText("\\StringFileInfo\\041904E3\\CompanyName"), "Фикстура");
  const auto fixed = tree.QueryBytes("\\");
  ASSERT_TRUE(fixed.has_value());
  // The root block's value is the fixed file information structure, 13 fields of 4 bytes.
  EXPECT_EQ(fixed->size(), 52u);
}

TEST(PeVersionResourceTest, ChoosesNameOneInUSEnglishElseNeutralElseTheFirstLanguage) {
  for (const auto& [name, company] :
       {std::pair{"english64.dll", "US English"}, std::pair{"neutral32.dll", "neutral"}}) {
    const auto resource = VersionResourceOf(ReadFixture(name));
    ASSERT_TRUE(resource.has_value()) << name;
    // The same block path is asked of both images, so the company text alone tells which
    // language's resource was chosen.
    EXPECT_EQ(archive::TVersionBlockTree(*resource).QueryText("\\StringFileInfo\\040904E4\\CompanyName"),
              company);
  }
}

TEST(PeVersionResourceTest, FilesWithoutVersionResource) {
  EXPECT_EQ(VersionResourceOf(ReadFixture("no-resources32.exe")), std::nullopt);
  EXPECT_EQ(VersionResourceOf(ReadFixture("strings-only64.dll")), std::nullopt);
  EXPECT_EQ(VersionResourceOf(Bytes{}), std::nullopt);
  // Long enough for a DOS header, but it begins with MM instead of MZ.
  EXPECT_EQ(VersionResourceOf(Bytes(200, 'M')), std::nullopt);

  testsupport::TempDirectory temp;
  testsupport::WriteTextFile(temp / "text.dll", "MZ but nothing else");
  // The text has the right first two letters but ends after 19 bytes, before the PE header offset
  // at 0x3C.
  EXPECT_EQ(archive::ReadPeVersionData(temp / "text.dll"), nullptr);
  EXPECT_EQ(archive::ReadPeVersionData(temp / "missing.dll"), nullptr);
  // A positive case, so that the null results above cannot come from a function that finds nothing
  // at all.
  EXPECT_NE(archive::ReadPeVersionData(versiontest::Fixture("driver64.dll")), nullptr);
}

TEST(PeVersionResourceTest, EveryTruncationIsReadSafely) {
  for (const char* name : {"full64.exe", "font32.dll"}) {
    const Bytes image = ReadFixture(name);
    const auto full = VersionResourceOf(image);
    ASSERT_TRUE(full.has_value());
    // Tries every shorter length, zero included. Each step copies the prefix, so the work grows
    // with the square of the image size; keep these fixtures small.
    for (size_t size = 0; size < image.size(); ++size) {
      const auto cut =
          VersionResourceOf(Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(size)));
      // Either the resource is wholly there or nothing is found.
      if (cut) {
        EXPECT_EQ(*cut, *full) << name << " cut at " << size;
      }
    }
  }
}

// The offsets of the fields of full64.exe that the corruption cases overwrite.
struct TLayout {
  size_t peHeader = 0;
  size_t optionalHeader = 0;
  size_t resourceDirectoryEntry = 0;  // the RVA and size of the resource data directory
  size_t sectionTable = 0;
  // Zero means not found, since offset 0 holds the DOS header and can never be the resource
  // directory.
  size_t resourceRoot = 0;  // file offset of the resource directory
  uint32_t resourceRva = 0;
};

TLayout LayoutOf(const Bytes& image) {
  const archive::TByteView view(image);
  TLayout layout;
  layout.peHeader = view.U32(0x3C);
  // Skips the 4-byte signature and the 20-byte file header.
  layout.optionalHeader = layout.peHeader + 24;
  // The fixed offsets below hold only for the 64-bit layout, which this magic number marks. A
  // function that returns a value cannot use the ASSERT macros, so the checks here are EXPECT.
  EXPECT_EQ(view.U16(layout.optionalHeader), 0x20B);
  // The 64-bit directories start at 112 and take 8 bytes each; resources are number 2, giving
  // offset 128.
  layout.resourceDirectoryEntry = layout.optionalHeader + 112 + 2 * 8;
  layout.resourceRva = view.U32(layout.resourceDirectoryEntry);
  layout.sectionTable = layout.optionalHeader + view.U16(layout.peHeader + 20);
  for (size_t i = 0; i < view.U16(layout.peHeader + 6); ++i) {
    const size_t section = layout.sectionTable + 40 * i;
    const uint32_t address = view.U32(section + 12);
    if (layout.resourceRva >= address && layout.resourceRva < address + view.U32(section + 16)) {
      // Turns the RVA into a file offset: with a section at address 0x4000 stored at 0x2000, RVA
      // 0x4010 lies at 0x2010.
      layout.resourceRoot = view.U32(section + 20) + (layout.resourceRva - address);
    }
  }
  EXPECT_NE(layout.resourceRoot, 0u);
  return layout;
}

TEST(PeVersionResourceTest, CorruptStructuresAreRejected) {
  const Bytes good = ReadFixture("full64.exe");
  const TLayout at = LayoutOf(good);
  // full64.exe has one resource type, RT_VERSION: its entry follows the root directory header.
  const size_t typeEntry = at.resourceRoot + 16;
  // The high bit of an entry's offset marks a subdirectory and is masked off. The rest counts from
  // the resource root, not from the file's start.
  const uint32_t nameDirectory = archive::TByteView(good).U32(typeEntry + 4) & 0x7FFFFFFF;
  const uint32_t languageDirectory =
      archive::TByteView(good).U32(at.resourceRoot + nameDirectory + 16 + 4) & 0x7FFFFFFF;
  // No mask here: a language entry points at a data entry, whose high bit is clear. The data's RVA
  // comes first there and its size 4 bytes later.
  const size_t dataEntry =
      at.resourceRoot + archive::TByteView(good).U32(at.resourceRoot + languageDirectory + 16 + 4);

  struct TCase {
    const char* what;
    size_t at;
    // Wide enough to take good.size() - 10 without a narrowing conversion in the braces.
    uint64_t value;
    int width;  // 2 or 4 bytes
  };
  // Some values sit just past a limit: 10 bytes before the end leaves room for the PE signature
  // but not its file header, and two directories stop short of number 2. Offset 0x80000000 makes
  // the root serve as its own name directory, where the only ID is 16, not 1.
  const TCase cases[] = {
      {"not MZ", 0, 0x5A4E, 2},
      {"PE header beyond the file", 0x3C, 0xFFFFFFF0, 4},
      {"PE header overlapping the end", 0x3C, good.size() - 10, 4},
      {"not PE", at.peHeader, 0x4551, 4},
      {"unknown optional header", at.optionalHeader, 0x10C, 2},
      {"optional header larger than the file", at.peHeader + 20, 0xFFFF, 2},
      {"optional header too small for its directories", at.peHeader + 20, 64, 2},
      {"two data directories only", at.optionalHeader + 108, 2, 4},
      {"no resource directory", at.resourceDirectoryEntry, 0, 4},
      {"resource directory outside every section", at.resourceDirectoryEntry, 0xFFFFFF00, 4},
      {"section table beyond the file", at.peHeader + 6, 0xFFFF, 2},
      {"no sections", at.peHeader + 6, 0, 2},
      {"more resource types than there is data", at.resourceRoot + 14, 0xFFFF, 2},
      {"more named types than there is data", at.resourceRoot + 12, 0xFFFF, 2},
      {"no resource types", at.resourceRoot + 14, 0, 2},
      {"version entry is no directory", typeEntry + 4, nameDirectory, 4},
      {"version entry pointing at the root itself", typeEntry + 4, 0x80000000, 4},
      {"version entry pointing far away", typeEntry + 4, 0xFFFFFFF0, 4},
      {"language level is a directory", at.resourceRoot + languageDirectory + 16 + 4, 0x80000000, 4},
      {"data outside every section", dataEntry, 0xFFFFFF00, 4},
      {"data larger than its section", dataEntry + 4, 0xFFFFFFFF, 4},
      {"empty data", dataEntry + 4, 0, 4},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, so one damaged field is tested at a time.
    Bytes image = good;
    // The width must match the field, or the write would also change its neighbour.
    if (c.width == 2) {
      Put16(image, c.at, static_cast<uint16_t>(c.value));
    } else {
      Put32(image, c.at, static_cast<uint32_t>(c.value));
    }
    EXPECT_EQ(VersionResourceOf(image), std::nullopt) << c.what;
  }
  // The untouched image still yields its resource, so the failures above come from the overwritten
  // fields.
  EXPECT_TRUE(VersionResourceOf(good).has_value());
}

}  // namespace
