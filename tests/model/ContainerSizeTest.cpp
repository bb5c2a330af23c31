// The byte counts of a container: what each file adds, which files and sub-containers count.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "ContainerFixture.h"

namespace model_test {
namespace {

using model::TInstallType;
using model::TInstallTypeSet;

struct ZipCase {
  const char* name;
  const char* fileName;
  int64_t size;
  // Zero asks for an estimate, 1 to 9999 is a factor, 10000 and above changes nothing, and a
  // negative value is itself the amount with its sign removed.
  int32_t tag;
  int64_t expected;
};

// Failures name the case rather than its bytes.
void PrintTo(const ZipCase& c, std::ostream* os) {
  *os << c.name;
}

class ZipSizeTest : public ContainerTest, public ::testing::WithParamInterface<ZipCase> {};

// Goes through the size of a group with one file, so the amount counted for that file is the whole
// result.
TEST_P(ZipSizeTest, TagGivesTheAmount) {
  const ZipCase& c = GetParam();
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  AddFile(group, "File1", c.size, c.fileName)->SetTag(c.tag);

  EXPECT_EQ(group->DirectSize(false), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZipSizeTest,
                         ::testing::Values(ZipCase{"TagZeroEstimates", "data.ZIP", 1000, 0, 15500},
                                           ZipCase{"EstimateHalvesToEvenDown", "data.zip", 3, 0, 46},
                                           ZipCase{"EstimateHalvesToEvenUp", "data.zip", 1, 0, 16},
                                           ZipCase{"TagIsAFactor", "data.zip", 1000, 3, 3000},
                                           ZipCase{"LargestFactor", "data.Zip", 1000, 9999, 9'999'000},
                                           ZipCase{"NegativeTagIsTheAmount", "data.zip", 1000, -5000, 5000},
                                           ZipCase{"TagOfTenThousandIsThePlainSize", "data.zip", 1000, 10000,
                                                   1000},
                                           ZipCase{"LargeTagIsThePlainSize", "data.zip", 1000, 20000, 1000},
                                           ZipCase{"OtherFilesIgnoreTheTag", "data.zi", 1000, 3, 1000},
                                           ZipCase{"ZipWithoutName", "zip", 1000, 3, 1000}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

class ContainerSizeTest : public ContainerTest {};

// A file counts when it is included and belongs to the selected install type. With itFull that is
// 1000 alone, with itCompact 1000 + 4000 = 5000. Passing true ignores both conditions and gives
// 7000.
TEST_F(ContainerSizeTest, OnlyIncludedFilesCountUnlessIncludeAll) {
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  AddFile(group, "Included", 1000);
  AddFile(group, "LeftOut", 2000)->SetInclude(false);
  AddFile(group, "Compact", 4000)->SetInstallTypes(TInstallTypeSet{TInstallType::itCompact});
  Installer().SelectInstallType(TInstallType::itFull);

  EXPECT_EQ(group->DirectSize(false), 1000);
  EXPECT_EQ(group->DirectSize(true), 7000);
  Installer().SelectInstallType(TInstallType::itCompact);
  EXPECT_EQ(group->DirectSize(false), 5000);
}

// The sizes are powers of ten, so each digit of a sum shows whether one file was counted. Outer
// alone gives 1, its included subtree 1 + 10 + 100 = 111, and with everything included 1111.
TEST_F(ContainerSizeTest, SubtreeCountsIncludedSubContainers) {
  TProbeGroup* outer = AddGroup(&Installer(), "Outer");
  AddFile(outer, "Own", 1);
  TProbeGroup* included = AddGroup(outer, "Included");
  AddFile(included, "InIncluded", 10);
  TProbeGroup* deeper = AddGroup(included, "Deeper");
  AddFile(deeper, "InDeeper", 100);
  TProbeGroup* leftOut = AddGroup(outer, "LeftOut");
  AddFile(leftOut, "InLeftOut", 1000);
  leftOut->SetInclude(false);

  EXPECT_EQ(outer->DirectSize(false), 1);
  EXPECT_EQ(outer->SubtreeSize(false), 111);
  EXPECT_EQ(outer->SubtreeSize(true), 1111);
  EXPECT_EQ(Installer().SubtreeSize(false), 111);
}

// The tag makes the first file 3 * 2,000,000,000 and the second adds 2,000,000,000. Both the
// product and the sum exceed 4,294,967,295, so a 32-bit step anywhere on the way would give a
// wrong total.
TEST_F(ContainerSizeTest, SizesAboveFourGigabytesAddUp) {
  TProbeGroup* group = AddGroup(&Installer(), "Group1");
  AddFile(group, "Big", 2'000'000'000, "big.zip")->SetTag(3);
  AddFile(group, "Second", 2'000'000'000);

  EXPECT_EQ(group->SubtreeSize(false), 8'000'000'000);
}

// The included files give 1 + 2,147,483,647, one more than a signed 32-bit number holds. Including
// everything adds 2 for the file and 1000 for the sub-container, which makes 2,147,484,650.
TEST_F(ContainerSizeTest, CompressedSizeOfIncludedFilesAndSubContainers) {
  TProbeGroup* outer = AddGroup(&Installer(), "Outer");
  AddFile(outer, "Own", 0)->SetCompressedSize(1);
  model::TInstallFile* leftOutFile = AddFile(outer, "LeftOutFile", 0);
  leftOutFile->SetCompressedSize(2);
  leftOutFile->SetInclude(false);
  TProbeGroup* inner = AddGroup(outer, "Inner");
  AddFile(inner, "InInner", 0)->SetCompressedSize(2'147'483'647);
  TProbeGroup* leftOut = AddGroup(outer, "LeftOut");
  AddFile(leftOut, "InLeftOut", 0)->SetCompressedSize(1000);
  leftOut->SetInclude(false);

  EXPECT_EQ(outer->CalculateCompressedSize(false), 2'147'483'648);
  EXPECT_EQ(outer->CalculateCompressedSize(true), 2'147'484'650);
}

}  // namespace
}  // namespace model_test
