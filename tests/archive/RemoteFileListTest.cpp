// The remote file list's bytes: the record the builder writes is the record the installer reads,
// names and versions are cut to their fields with the terminating zero, and a list that promises
// more than it holds is refused.
#include "archive/RemoteFileList.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <string>
#include <vector>

#include "archive/ByteWriter.h"

namespace {

TEST(RemoteFileListTest, RecordsRoundTripAndTextsAreCutWithTheirZero) {
  struct TCase {
    std::string name;
    std::string version;
    std::string nameRead;
    std::string versionRead;
  };
  const TCase cases[] = {
      {"BDEFile1", "5.1.1.1", "BDEFile1", "5.1.1.1"},
      {std::string(39, 'n'), std::string(19, 'v'), std::string(39, 'n'), std::string(19, 'v')},
      {std::string(45, 'n'), "12345678901234567890", std::string(39, 'n'), "1234567890123456789"},
      // "é" takes one byte in the ANSI code page and two in UTF-8: the name is cut in bytes of the code page.
      {std::string(38, 'n') + "\xC3\xA9\xC3\xA9", "", std::string(38, 'n') + "\xC3\xA9", ""},
  };
  std::vector<archive::TRemoteFileRecord> records;
  for (const TCase& c : cases)
    records.push_back(archive::MakeRemoteFileRecord(1234, 45000.5, c.name, c.version));

  const std::vector<uint8_t> bytes = archive::RemoteFileListBytes(records);
  ASSERT_EQ(bytes.size(), 4 + std::size(cases) * archive::kRemoteFileRecordSize);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
            (std::vector<uint8_t>{4, 0, 0, 0, 0xD2, 4, 0, 0}));
  for (const archive::TRemoteFileRecord& record : records) {
    EXPECT_EQ(record.name.back(), 0);
    EXPECT_EQ(record.version.back(), 0);
  }

  const auto read = archive::ParseRemoteFileList(bytes);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((*read)[i].size, 1234);
    EXPECT_EQ((*read)[i].date, 45000.5);
    EXPECT_EQ((*read)[i].Name(), cases[i].nameRead);
    EXPECT_EQ((*read)[i].Version(), cases[i].versionRead);
  }
}

// A count, then recordBytes bytes of records.
std::vector<uint8_t> List(int32_t count, size_t recordBytes) {
  archive::TByteWriter writer;
  writer.Field(count);
  const std::vector<uint8_t> records(recordBytes, 0);
  writer.Append(records.data(), records.size());
  return writer.Bytes();
}

TEST(RemoteFileListTest, AListThatPromisesMoreThanItHoldsIsRefused) {
  constexpr size_t kRecord = archive::kRemoteFileRecordSize;
  for (const std::vector<uint8_t>& bytes :
       {List(2, kRecord), List(-1, kRecord), List(1, kRecord - 1), List(INT32_MAX, kRecord),
        std::vector<uint8_t>{}, std::vector<uint8_t>{0, 0, 0}}) {
    SCOPED_TRACE(bytes.size());
    EXPECT_FALSE(archive::ParseRemoteFileList(bytes));
  }
  const auto read = archive::ParseRemoteFileList(List(1, kRecord + 1));
  ASSERT_TRUE(read) << "bytes after the last record are not part of the list";
  EXPECT_EQ(read->size(), 1u);
  EXPECT_EQ(archive::ParseRemoteFileList(List(0, 0))->size(), 0u);
}

}  // namespace
