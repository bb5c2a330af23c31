// The check of archives against the setup's manifest, over real files: the digest is the file's
// SHA-256; a listed file passes and is not read again while it stays as it was; a changed one is
// read again and refused with the file, the digest and size expected and those found; a name that
// is not listed, and a file under no name that is no listed archive, are refused; a damaged
// manifest is refused naming it.
#include "model/ArchiveCheck.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "model/ModelErrors.h"
#include "model/SourceDigests.h"
#include "support/TempDirectory.h"

namespace {

constexpr const char* kDigestOfAbc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
constexpr const char* kDigestOfAbd = "a52d159f262b2c6ddb724a61840befc36eb30c88877a4030b65cbe86298449c9";

class ArchiveCheckTest : public ::testing::Test {
 protected:
  static void Write(const std::string& path, const std::string& text) {
    testsupport::WriteTextFile(path, text);
  }
  // The check of a manifest that lists the file "abc" as name.
  model::TArchiveCheck CheckListing(const std::string& name) {
    Write(temp_ / "listed.1", "abc");
    archive::TArchiveManifest manifest;
    manifest.entries.push_back(model::ListedArchive(temp_ / "listed.1", name));
    return model::TArchiveCheck(manifest);
  }
  template <class F>
  std::string ErrorOf(F action) {
    try {
      action();
    } catch (const model::IEArchiveCheck& error) {
      return error.Message();
    }
    return "no error";
  }

  testsupport::TempDirectory temp_;
};

TEST_F(ArchiveCheckTest, TheListedDigestIsTheFilesSha256) {
  Write(temp_ / "a.1", "abc");
  const archive::TManifestEntry entry = model::ListedArchive(temp_ / "a.1", "net\\a.1");
  EXPECT_EQ(entry.name, "net\\a.1");
  EXPECT_EQ(entry.size, 3);
  EXPECT_EQ(archive::DigestText(entry.digest), kDigestOfAbc);
}

// Many files hashed on several threads come back in their order, each with its own digest; the
// first file in order that cannot be read is the one the error names.
TEST_F(ArchiveCheckTest, ManyFilesAreListedInTheirOrder) {
  std::vector<model::TListedFile> files;
  for (int i = 0; i < 40; ++i) {
    const std::string path = temp_ / ("m" + std::to_string(i) + ".txt");
    Write(path, i % 2 == 0 ? "abc" : "abd");
    files.push_back({path, "member" + std::to_string(i)});
  }
  const std::vector<archive::TManifestEntry> entries = model::ListedArchives(files);
  ASSERT_EQ(entries.size(), files.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].name, files[i].name);
    EXPECT_EQ(archive::DigestText(entries[i].digest), i % 2 == 0 ? kDigestOfAbc : kDigestOfAbd) << i;
  }
  EXPECT_TRUE(model::ListedArchives({}).empty());

  files[7].path = temp_ / "missing7.txt";
  files[30].path = temp_ / "missing30.txt";
  const std::string error = ErrorOf([&] { model::ListedArchives(files); });
  EXPECT_NE(error.find("missing7.txt"), std::string::npos) << error;
}

// The digests worked out beside the build are those of the files as they are when the manifest
// is written: a file changed since it was hashed is hashed again, and a file that the thread was
// not given is hashed then.
TEST_F(ArchiveCheckTest, DigestsWorkedOutBesideTheBuildAreThoseOfTheFilesAsTheyAreAtTheEnd) {
  std::vector<std::string> paths;
  for (int i = 0; i < 3; ++i) {
    paths.push_back(temp_ / ("s" + std::to_string(i) + ".txt"));
    Write(paths.back(), "abc");
  }
  model::TSourceDigests digests(paths);
  // Time for the thread to hash all three first, which is what the change below must outlive.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Write(paths[1], "abd");
  Write(temp_ / "other.txt", "abd");
  const std::vector<archive::TManifestEntry> entries =
      digests.Listed({{paths[0], "first"}, {paths[1], "second"}, {temp_ / "other.txt", "other"}});
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "first");
  EXPECT_EQ(archive::DigestText(entries[0].digest), kDigestOfAbc);
  EXPECT_EQ(archive::DigestText(entries[1].digest), kDigestOfAbd);
  EXPECT_EQ(archive::DigestText(entries[2].digest), kDigestOfAbd);
  EXPECT_EQ(entries[2].name, "other");
}

TEST_F(ArchiveCheckTest, AListedFilePassesAndAChangedOneIsRefused) {
  model::TArchiveCheck check = CheckListing("host\\pub\\Group1.1");
  const std::string path = temp_ / "download.1";
  Write(path, "abc");
  check.Check(path, "host\\pub\\Group1.1");
  EXPECT_EQ(check.ExpectedSize("host\\pub\\Group1.1"), 3);

  // Same size, one byte changed, a later time of last write: read again before it is read.
  Write(path, "abd");
  const std::string refused =
      "The file " + path +
      " is not the archive host\\pub\\Group1.1 that this setup was built with: expected 3 "
      "bytes with SHA-256 " +
      kDigestOfAbc + ", found 3 bytes with SHA-256 " + kDigestOfAbd;
  EXPECT_EQ(ErrorOf([&] { check.Check(path, "host\\pub\\Group1.1"); }), refused);
  EXPECT_EQ(ErrorOf([&] { check.CheckBeforeReading(path, std::string("host\\pub\\Group1.1")); }), refused);
  Write(path, "abcd");
  EXPECT_EQ(
      ErrorOf([&] { check.Check(path, "Group1.1"); }),
      "The file " + path +
          " is not the archive host\\pub\\Group1.1 that this setup was built with: "
          "expected 3 bytes with SHA-256 " +
          kDigestOfAbc +
          ", found 4 bytes with SHA-256 88d4266fd4e6338d13b845fcf289579d209c897823b9217da3e161936f031589");
}

TEST_F(ArchiveCheckTest, UnlistedNamesAndUnknownFilesAreRefused) {
  model::TArchiveCheck check = CheckListing("Group1.1");
  const std::string path = temp_ / "other.1";
  Write(path, "abd");
  EXPECT_EQ(ErrorOf([&] { check.Check(path, "Group2.1"); }),
            "The file " + path + " is not listed as Group2.1 in the setup's manifest of archives");
  EXPECT_EQ(check.ExpectedSize("Group2.1"), std::nullopt);
  // Under no name that is listed: a kept download of an earlier run must be one of the archives.
  EXPECT_EQ(ErrorOf([&] { check.CheckBeforeReading(path, std::nullopt); }),
            "The file " + path +
                " is none of the archives that this setup was built with: found 3 bytes with "
                "SHA-256 " +
                kDigestOfAbd);
  EXPECT_EQ(ErrorOf([&] { check.CheckBeforeReading(path, std::string("Group2.1")); }),
            "The file " + path +
                " is none of the archives that this setup was built with: found 3 bytes with "
                "SHA-256 " +
                kDigestOfAbd);
  Write(path, "abc");
  EXPECT_EQ(ErrorOf([&] { check.CheckBeforeReading(path, std::nullopt); }), "no error");
}

// A member of a floppy set is checked by its content once it is extracted, before it replaces
// anything: the volumes that carry it are written at the user's side.
TEST_F(ArchiveCheckTest, AnExtractedMemberMustHaveTheListedContent) {
  Write(temp_ / "b.bin", "abc");
  archive::TArchiveManifest manifest;
  manifest.members.push_back(model::ListedArchive(temp_ / "b.bin", "C:\\author\\data\\b.bin"));
  model::TArchiveCheck check(manifest);
  const std::string extracted = temp_ / "b.tmp";
  Write(extracted, "abc");
  check.CheckMember(extracted, "C:\\author\\data\\b.bin", "A:\\files.1");

  Write(extracted, "abd");
  EXPECT_EQ(
      ErrorOf([&] { check.CheckMember(extracted, "C:\\author\\data\\b.bin", "A:\\files.1"); }),
      std::string("The member C:\\author\\data\\b.bin of A:\\files.1 is not the file that this setup was "
                  "built with: expected 3 bytes with SHA-256 ") +
          kDigestOfAbc + ", found 3 bytes with SHA-256 " + kDigestOfAbd);
  EXPECT_EQ(
      ErrorOf([&] { check.CheckMember(extracted, "C:\\author\\data\\c.txt", "A:\\files.1"); }),
      "The member C:\\author\\data\\c.txt of A:\\files.1 is not listed in the setup's manifest of archives");
}

TEST_F(ArchiveCheckTest, AManifestIsReadFromItsFileAndDamageIsNamed) {
  EXPECT_FALSE(model::LoadArchiveCheck(temp_ / "ARCHIVES.SHA").has_value());

  archive::TArchiveManifest manifest;
  Write(temp_ / "listed.1", "abc");
  manifest.entries.push_back(model::ListedArchive(temp_ / "listed.1", "listed.1"));
  std::vector<uint8_t> bytes = archive::ArchiveManifestBytes(manifest);
  Write(temp_ / "ARCHIVES.SHA", std::string(bytes.begin(), bytes.end()));
  std::optional<model::TArchiveCheck> check = model::LoadArchiveCheck(temp_ / "ARCHIVES.SHA");
  ASSERT_TRUE(check.has_value());
  EXPECT_EQ(check->ExpectedSize("listed.1"), 3);

  bytes[1] = 'X';
  Write(temp_ / "ARCHIVES.SHA", std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(ErrorOf([&] { model::LoadArchiveCheck(temp_ / "ARCHIVES.SHA"); }),
            "The manifest of archives " + (temp_ / "ARCHIVES.SHA") +
                " is damaged: The manifest of archives has a wrong signature");
}

}  // namespace
