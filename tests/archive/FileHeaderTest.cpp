#include "archive/FileHeader.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>

#include "archive/ByteReader.h"
#include "archive/ByteWriter.h"
#include "archive/FileHeaders.h"
#include "base/Exceptions.h"

namespace {

using archive::TFileHeaderRecord;

// The values differ from field to field, and each reserved group has its own leading digit, so two
// swapped fields show up in the position checks.
TFileHeaderRecord SampleRecord() {
  TFileHeaderRecord r;
  r.Number = 3;
  // The whole part counts days; the fraction times 86400 is 14706 seconds, which is 4 h 5 min 6 s.
  r.FileDate = 36925.17020833333;  // 2001-02-03 04:05:06
  r.LastVolume = 2;
  r.Reserved1 = {0xA1, 0xA2, 0xA3};
  r.DataEnd = 0x01020304;
  r.FileName = "C:\\src\\file.dll";
  r.Reserved2 = {0xB1, 0xB2, 0xB3};
  r.NextHeader = 0x11223344;
  r.FileSize = -2;
  r.DataStart = 0x55667788;
  r.CompressedSize = 1000;
  r.FirstVolume = 1;
  r.Reserved3 = {0xC1, 0xC2, 0xC3};
  r.UniqueID = 1999;
  r.FileVersion = "5.1.0.4";
  r.Reserved4 = {0xD1, 0xD2, 0xD3};
  return r;
}

// Each byte is widened before its shift, so a top byte of 0x80 or more cannot overflow a signed
// int. The index is unchecked: at + 3 must lie inside the header.
uint32_t U32At(const std::array<uint8_t, archive::kFileHeaderSize>& b, size_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

TEST(FileHeaderTest, RecordHasTheFieldsAtTheirPositions) {
  const auto bytes = archive::HeaderBytes(SampleRecord());
  struct Field {
    size_t position;
    uint32_t value;
  };
  // The signed size -2 is compared as its unsigned bit pattern, 0xFFFFFFFE.
  const Field fields[] = {
      {0, 3},      {16, 0x01020304}, {124, 0x11223344}, {128, 0xFFFFFFFE}, {132, 0x55667788},
      {136, 1000}, {144, 1999}};
  for (const auto& f : fields) EXPECT_EQ(U32At(bytes, f.position), f.value) << "at " << f.position;
  // The date is a little-endian double.
  uint64_t dateBits = 0;
  // Runs from byte 11 down to byte 4, so the last byte stored becomes the most significant one.
  for (size_t i = 8; i-- > 0;) dateBits = dateBits << 8 | bytes[4 + i];
  EXPECT_EQ(std::bit_cast<double>(dateBits), 36925.17020833333);
  EXPECT_EQ(bytes[12], 2);
  EXPECT_EQ(bytes[13], 0xA1);
  EXPECT_EQ(bytes[20], 15);  // length of the name
  EXPECT_EQ(std::string(bytes.begin() + 21, bytes.begin() + 36), "C:\\src\\file.dll");
  // The characters have bytes 21 to 120, and 15 are used, so 36 and 120 are the first and last
  // padding bytes.
  EXPECT_EQ(bytes[36], 0);  // the rest of the name field is zero
  EXPECT_EQ(bytes[120], 0);
  EXPECT_EQ(bytes[121], 0xB1);
  EXPECT_EQ(bytes[140], 1);
  EXPECT_EQ(bytes[141], 0xC1);
  EXPECT_EQ(bytes[148], 7);
  EXPECT_EQ(std::string(bytes.begin() + 149, bytes.begin() + 156), "5.1.0.4");
  // The version takes a length byte and 20 characters, 148 to 168, so the final reserved bytes
  // start at 169.
  EXPECT_EQ(bytes[169], 0xD1);
  EXPECT_EQ(bytes[171], 0xD3);
}

TEST(FileHeaderTest, ReadingWhatWasWrittenGivesTheSameRecord) {
  const TFileHeaderRecord record = SampleRecord();
  EXPECT_EQ(archive::HeaderFromBytes(archive::HeaderBytes(record)), record);
}

TEST(FileHeaderTest, TextsAreCutToTheirFields) {
  TFileHeaderRecord record = SampleRecord();
  // 120 characters meet a field of 100: all 60 of the first letter and 40 of the second survive.
  record.FileName = std::string(60, 'a') + std::string(60, 'b');
  record.FileVersion = "65535.65535.65535.65535";  // four five-digit numbers lose their last three
  const TFileHeaderRecord read = archive::HeaderFromBytes(archive::HeaderBytes(record));
  EXPECT_EQ(read.FileName, std::string(60, 'a') + std::string(40, 'b'));
  EXPECT_EQ(read.FileVersion, "65535.65535.65535.65");
}

TEST(FileHeaderTest, ATextLongerThanItsFieldIsCorrupt) {
  auto bytes = archive::HeaderBytes(SampleRecord());
  // Byte 148 is the version's length; 21 is the smallest value its 20 characters cannot hold.
  bytes[148] = 21;
  try {
    archive::HeaderFromBytes(bytes);
    FAIL() << "read a version of 21 characters";
  } catch (const base::EVornCompress& e) {
    EXPECT_EQ(e.Message(), "A text of 21 characters at byte 148 does not fit its field of 20");
  }
}

TEST(ByteFieldsTest, ReaderStopsAtTheEndOfItsData) {
  const uint8_t bytes[] = {0x78, 0x56, 0x34, 0x12, 0xFF, 0x01, 0x02};
  archive::TByteReader reader(bytes);
  EXPECT_EQ(reader.U32(), 0x12345678U);
  EXPECT_EQ(reader.U8(), 0xFF);
  try {
    // Four bytes are wanted and two are left, hence the 2 missing bytes in the message.
    reader.I32();
    FAIL() << "read past the end";
  } catch (const base::EVornCompress& e) {
    EXPECT_EQ(e.Message(), "The data ends at byte 7 where 2 more bytes were expected");
  }
  EXPECT_EQ(reader.Position(), 5U);  // a failed read consumes nothing
  EXPECT_EQ(reader.U16(), 0x0201);
}

TEST(ByteFieldsTest, WriterAndReaderAgreeOnEveryKind) {
  archive::TByteWriter writer;
  writer.U8(0xAB);
  writer.U16(0xBEEF);
  writer.U32(0xDEADBEEF);
  writer.I32(-5);
  writer.F64(-0.5);
  writer.ShortString("caf\xC3\xA9", 6);
  // The short string takes its full width, a length byte plus 6, although the text has only 5
  // bytes here.
  ASSERT_EQ(writer.Bytes().size(), 1U + 2 + 4 + 4 + 8 + 7);
  archive::TByteReader reader(writer.Bytes());
  EXPECT_EQ(reader.U8(), 0xAB);
  EXPECT_EQ(reader.U16(), 0xBEEF);
  EXPECT_EQ(reader.U32(), 0xDEADBEEFU);
  EXPECT_EQ(reader.I32(), -5);
  EXPECT_EQ(reader.F64(), -0.5);
  std::string text;
  reader.ShortString(text, 6);
  EXPECT_EQ(text, "caf\xC3\xA9");
  EXPECT_EQ(reader.Remaining(), 0U);
}

TEST(FileHeadersTest, ValidityIndexesAndNames) {
  archive::TFileHeaders headers;
  auto make = [](const std::string& name) {
    auto header = std::make_unique<archive::TFileHeader>();
    header->FileName = name;
    return header;
  };
  for (const char* blank : {"", "   "}) {
    try {
      headers.Add(make(blank));
      FAIL() << "added a blank name";
    } catch (const base::EVornCompress& e) {
      EXPECT_EQ(e.Message(), "Tried to add an invalid file header");
    }
  }
  headers.Add(make("C:\\Src\\One.dll"));
  headers.Add(make("two.txt"));
  headers.Add(make("C:\\src\\one.dll"));
  EXPECT_EQ(headers.IndexOfName("c:\\SRC\\one.DLL"), 0);  // without regard to case, the first match
  EXPECT_EQ(headers.IndexOfName("two.txt;destination;ignored"), 1);  // only the first field counts
  EXPECT_EQ(headers.IndexOfName("one.dll"), -1);
  // Entries added after a look-up are found, and an earlier one of the same name still comes first.
  headers.Add(make("one.dll"));
  headers.Add(make("TWO.TXT"));
  EXPECT_EQ(headers.IndexOfName("ONE.DLL"), 3);
  EXPECT_EQ(headers.IndexOfName("two.txt"), 1);
  EXPECT_EQ(headers.FileHeaders(1).FileName, "two.txt");
  for (int bad : {-1, 5}) {
    try {
      headers.FileHeaders(bad);
      FAIL() << bad;
    } catch (const base::EVornCompress& e) {
      EXPECT_EQ(e.Message(),
                std::to_string(bad) + " is an invalid TFileHeader index in TFileHeaders.GetFileHeaders");
    }
  }
  // A directory read anew forgets the names of the one before.
  headers.Clear();
  EXPECT_EQ(headers.IndexOfName("two.txt"), -1);
  headers.Add(make("three.txt"));
  headers.Add(make("two.txt"));
  EXPECT_EQ(headers.IndexOfName("two.txt"), 1);
}

}  // namespace
