// The manifest of archives: what the build writes is what the installer reads, byte for byte in
// the documented layout; damage of every kind is refused with a text that says what is wrong;
// and a name finds its entry as the installer looks it up.
#include "archive/ArchiveManifest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/Exceptions.h"

namespace {

// Consecutive byte values from first, so each digest differs and a shifted read shows up. Values
// wrap at 256: 0xF0 runs up to 0xFF and goes on with 0x00 to 0x0F.
archive::TManifestDigest DigestOf(uint8_t first) {
  archive::TManifestDigest digest{};
  for (size_t i = 0; i < digest.size(); ++i) digest[i] = static_cast<uint8_t>(first + i);
  return digest;
}

// The sample most tests share. Its first size needs more than 32 bits, and its name lengths of 27,
// 31 and 20 bytes fix the offsets used below, so changing a name shifts them.
archive::TArchiveManifest TwoArchives() {
  archive::TArchiveManifest manifest;
  manifest.entries.push_back({"127.0.0.1-8080\\pub\\Group1.1", int64_t{5'000'000'000}, DigestOf(1)});
  manifest.entries.push_back({"127.0.0.1-8080\\pub\\filelist.lst", 76, DigestOf(0xE0)});
  manifest.members.push_back({"C:\\author\\data\\b.bin", 60000, DigestOf(0x40)});
  return manifest;
}

TEST(ArchiveManifestTest, WrittenBytesReadBackInTheirLayout) {
  const std::vector<uint8_t> bytes = archive::ArchiveManifestBytes(TwoArchives());

  // The literal is split because a hex escape takes every hex digit that follows: joined up, the A
  // of ARCHIVE would become part of it. The first byte, 15, is the length of the text after it.
  const std::string signature =
      "\x0F"
      "ARCHIVEDIGESTS1";
  // Signature 16, count 4, then 2 + 8 + 32 fixed bytes plus the name for each entry, and the same
  // again for the members: 228 in all. It is an ASSERT because the slices below use fixed offsets
  // and would run past a shorter buffer.
  ASSERT_EQ(bytes.size(), 16 + 4 + 2 * (2 + 8 + 32) + 27 + 31 + 4 + 2 + 8 + 32 + 20);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 16), signature);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 16, bytes.begin() + 22),
            (std::vector<uint8_t>{2, 0, 0, 0, 27, 0}));
  // The 64-bit size of the first entry, little-endian: 5,000,000,000 is 0x12A05F200.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 49, bytes.begin() + 57),
            (std::vector<uint8_t>{0x00, 0xF2, 0x05, 0x2A, 0x01, 0, 0, 0}));

  // The member list after the archives: its count, then the member.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 162, bytes.begin() + 168),
            (std::vector<uint8_t>{1, 0, 0, 0, 20, 0}));

  const archive::TArchiveManifest read = archive::ParseArchiveManifest(bytes);
  const archive::TArchiveManifest written = TwoArchives();
  ASSERT_EQ(read.entries.size(), 2u);
  ASSERT_EQ(read.members.size(), 1u);
  // Indexes 0 and 1 are the archives, 2 is the single member; the size checks above keep these
  // accesses in range.
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const archive::TManifestEntry& entry = i < 2 ? read.entries[i] : read.members[0];
    const archive::TManifestEntry& expected = i < 2 ? written.entries[i] : written.members[0];
    EXPECT_EQ(entry.name, expected.name);
    EXPECT_EQ(entry.size, expected.size);
    EXPECT_EQ(entry.digest, expected.digest);
  }
  // A manifest with no archives and no members is valid and reads back empty.
  const archive::TArchiveManifest empty = archive::ParseArchiveManifest(archive::ArchiveManifestBytes({}));
  EXPECT_TRUE(empty.entries.empty());
  EXPECT_TRUE(empty.members.empty());
}

TEST(ArchiveManifestTest, DamageIsRefusedWithWhatIsWrong) {
  const std::vector<uint8_t> good = archive::ArchiveManifestBytes(TwoArchives());
  // Changes one byte of a copy, leaving good intact for the other cases. Offset 16 is the archive
  // count, 20 the low byte of the first name's length and 162 the member count.
  auto with = [&](size_t position, uint8_t value) {
    std::vector<uint8_t> bytes = good;
    bytes[position] = value;
    return bytes;
  };
  auto cut = [&](size_t size) {
    return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
  };
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  // The writer accepts these three faulty manifests, so it is the parser that has to refuse them.
  // The repeated names differ in case, and here in slashes too, yet must count as the same name.
  archive::TArchiveManifest twice = TwoArchives();
  twice.entries[1].name = "127.0.0.1-8080/PUB/group1.1";
  archive::TArchiveManifest negative = TwoArchives();
  negative.entries[0].size = -1;
  archive::TArchiveManifest memberTwice = TwoArchives();
  memberTwice.members.push_back({"c:\\AUTHOR\\data\\b.bin", 1, DigestOf(2)});

  struct TCase {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string message;
  };
  // The numbers follow from the layout. Five entries need at least 5 * 42 = 210 bytes, but only
  // 208 follow the first count. Byte 19 set to 0xFF makes the count 0xFF000002, reported unsigned
  // as 4278190082. A name length of 255 starting at byte 22 would end at 277, 49 past the end. Two
  // members need at least 84 bytes where 62 are left. For a repeated name the message quotes the
  // later spelling.
  const TCase cases[] = {
      {"empty", {}, "The manifest of archives is 0 bytes long, too short for its signature and count"},
      {"no count", cut(18),
       "The manifest of archives is 18 bytes long, too short for its signature and count"},
      {"signature", with(3, 'X'), "The manifest of archives has a wrong signature"},
      {"count beyond the bytes", with(16, 5),
       "The manifest of archives promises 5 entries, more than its 228 bytes hold"},
      {"huge count", with(19, 0xFF),
       "The manifest of archives promises 4278190082 entries, more than its 228 bytes hold"},
      {"name beyond the end", with(20, 0xFF), "The data ends at byte 228 where 49 more bytes were expected"},
      {"entry cut", cut(good.size() - 1), "The data ends at byte 227 where 1 more bytes were expected"},
      {"no name", with(20, 0), "Entry 1 of the manifest of archives has no name"},
      {"bytes after", trailing, "The manifest of archives has 1 bytes after its last entry"},
      {"same name twice", archive::ArchiveManifestBytes(twice),
       "The archive 127.0.0.1-8080/PUB/group1.1 is named twice in the manifest of archives"},
      {"negative size", archive::ArchiveManifestBytes(negative),
       "The archive 127.0.0.1-8080\\pub\\Group1.1 has a negative size in the manifest of archives"},
      {"member twice", archive::ArchiveManifestBytes(memberTwice),
       "The member c:\\AUTHOR\\data\\b.bin is named twice in the manifest of archives"},
      {"members beyond the bytes", with(162, 2),
       "The manifest of archives promises 2 members, more than its 228 bytes hold"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      archive::ParseArchiveManifest(c.bytes);
      // Reached only when the parser accepted damaged bytes; without it such a case would pass
      // silently.
      ADD_FAILURE() << "read without an error";
    } catch (const base::EVornCompress& error) {
      EXPECT_EQ(error.Message(), c.message);
    }
  }
}

TEST(ArchiveManifestTest, NamesFindTheirEntryAsTheInstallerLooksThemUp) {
  // The two added entries become indexes 2 and 3. The bare Group1.1 is also the tail of entry 0,
  // which lets the cases tell an exact match from a match at the end of a path.
  archive::TArchiveManifest manifest = TwoArchives();
  manifest.entries.push_back({"relocated\\127.0.0.1-8080\\pub\\Group2.1", 10, DigestOf(7)});
  manifest.entries.push_back({"Group1.1", 11, DigestOf(9)});
  struct TCase {
    std::string name;
    std::vector<std::string> found;
  };
  const TCase cases[] = {
      {"127.0.0.1-8080\\pub\\group1.1", {"127.0.0.1-8080\\pub\\Group1.1"}},
      {"127.0.0.1-8080/pub/Group1.1", {"127.0.0.1-8080\\pub\\Group1.1"}},
      // A name is found at the end of a longer one only after a backslash, and the exact name wins.
      {"127.0.0.1-8080\\pub\\Group2.1", {"relocated\\127.0.0.1-8080\\pub\\Group2.1"}},
      {"Group1.1", {"Group1.1"}},
      {"pub\\Group1.1", {"127.0.0.1-8080\\pub\\Group1.1"}},
      {"oup1.1", {}},
      {"Group3.1", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> found;
    // Collects every match, so an extra entry fails the case just as a missing one does.
    for (const archive::TManifestEntry* entry : manifest.Matching(c.name)) found.push_back(entry->name);
    EXPECT_EQ(found, c.found);
  }
  // Member lookup ignores case and the kind of slash but wants the whole path: the bare file name
  // finds nothing, unlike the archive names above.
  EXPECT_EQ(manifest.Member("c:\\Author\\data/B.BIN"), &manifest.members[0]);
  EXPECT_EQ(manifest.Member("b.bin"), nullptr);
  EXPECT_EQ(manifest.WithContent(10, DigestOf(7)), &manifest.entries[2]);
  // Size and digest must belong to the same entry: 11 is the size of entry 3 and this digest that
  // of entry 2, so nothing matches.
  EXPECT_EQ(manifest.WithContent(11, DigestOf(7)), nullptr);
  // Two lowercase hex digits for each byte, hence 64 characters for the 32 bytes.
  EXPECT_EQ(archive::DigestText(DigestOf(0xF0)).substr(0, 8), "f0f1f2f3");
  EXPECT_EQ(archive::DigestText(DigestOf(0xF0)).size(), 64u);
}

}  // namespace
