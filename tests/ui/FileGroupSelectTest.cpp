// The component selection page over a real install tree: which groups count as selected, the
// sizes beside the rows, the per-drive space list and its panel height, the check boxes writing
// Include into the groups, the columns following the tree when it scrolls, and the page's errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ContainerFixture.h"
#include "base/Exceptions.h"
#include "base/Format.h"
#include "forms/Panel.h"
#include "model/InstallContainer.h"
#include "ui/FileGroupSelectForm.h"

namespace {

using model::TInstallType;
using model::TInstallTypeSet;

// The literal is split because a hex escape takes in as many hex digits as follow it, and the B of
// "Bytes" is one.
const std::string kK =
    " \xD0\x9A"
    "Bytes";

// Builds the tree the sizes below are added up from: Main with 100 bytes holds Tools (1024) and
// Docs (4096), and Tools holds Extras (2048). Main and Tools share drive C, Extras lies on Z, and
// Docs on a network path.
class FileGroupSelectTest : public model_test::ContainerTest {
 protected:
  FileGroupSelectTest() {
    Installer().SetGroupName("Main");
    Place(&Installer(), "C:\\Main");
    AddFile(&Installer(), "MainFile", 100);
    tools_ = AddGroup(&Installer(), "Tools");
    tools_->SetGroupName("Tools");
    Place(tools_, "C:\\Tools");
    AddFile(tools_, "ToolFile", 1024);
    extras_ = AddGroup(tools_, "Extras");
    extras_->SetGroupName("Extras");
    Place(extras_, "z:\\Extras");
    AddFile(extras_, "ExtraFile", 2048);
    docs_ = AddGroup(&Installer(), "Docs");
    docs_->SetGroupName("Docs");
    Place(docs_, "\\\\server\\docs");
    // The user may not change Docs, so its check box is expected checked but disabled.
    docs_->SetAllowChoice(false);
    AddFile(docs_, "DocFile", 4096);
  }

  // A destination of its own, not below the container's.
  static void Place(model::TInstallContainer* container, const std::string& directory) {
    container->SetDestDirType(nullptr);
    container->SetDestDir(directory);
  }

  std::unique_ptr<ui::TFileGroupSelectForm> ShowPage() {
    auto page = std::make_unique<ui::TFileGroupSelectForm>(nullptr);
    // The constructor alone does not fill the page; the tree, the columns and the drive list are
    // read after this call, so groups must be added before it.
    page->UpdateControls();
    return page;
  }

  // The drive list as "letter required available" lines.
  static std::vector<std::string> Drives(const ui::TFileGroupSelectForm& page) {
    std::vector<std::string> lines;
    const ui::TDriveSpaceListView& list = *page.DriveList();
    for (int i = 0; i < list.ItemCount(); ++i) {
      const forms::TListItem& item = *list.Item(i);
      // A line holds the letter, the required size and the state index. The available size, the
      // second sub-item, varies with the machine and is left out.
      lines.push_back(item.Caption() + " " + item.SubItems().at(0) + " state " +
                      std::to_string(item.StateIndex()));
    }
    return lines;
  }

  // The size column's texts from the top row.
  static std::vector<std::string> Sizes(const ui::TFileGroupSelectForm& page) {
    std::vector<std::string> texts;
    for (const ui::TSizeLabel* label : page.SizeLabels()) {
      // Hidden labels do not belong to a row on screen, so they are passed over.
      if (label->Visible()) texts.push_back(label->Caption());
    }
    return texts;
  }

  model_test::TProbeGroup* tools_ = nullptr;
  model_test::TProbeGroup* extras_ = nullptr;
  model_test::TProbeGroup* docs_ = nullptr;
};

// An excluded group is never selected. For an included one the current types itAlways and itCustom
// ignore the group's own set; with another current type the set must contain that type or
// itAlways, so itFull against a set of itDefault fails and itCompact against itAlways passes.
TEST_F(FileGroupSelectTest, AGroupIsSelectedWhenIncludedAndItsInstallTypeAdmitsIt) {
  const struct {
    bool include;
    TInstallType current;
    TInstallTypeSet types;
    bool selected;
  } cases[] = {
      {false, TInstallType::itAlways, TInstallTypeSet{TInstallType::itAlways}, false},
      {true, TInstallType::itAlways, TInstallTypeSet{TInstallType::itFull}, true},
      {true, TInstallType::itCustom, TInstallTypeSet{TInstallType::itFull}, true},
      {true, TInstallType::itFull, TInstallTypeSet{TInstallType::itFull}, true},
      {true, TInstallType::itFull, TInstallTypeSet{TInstallType::itDefault}, false},
      {true, TInstallType::itCompact, TInstallTypeSet{TInstallType::itAlways}, true},
  };
  for (const auto& c : cases) {
    tools_->SetInclude(c.include);
    tools_->SetInstallTypes(c.types);
    tools_->SetCurrentInstallType(c.current);
    EXPECT_EQ(ui::IsGroupSelected(*tools_), c.selected)
        << c.include << " " << static_cast<int>(c.current) << " " << static_cast<int>(c.types.Bits());
  }
}

// The expected values fit rounding to the nearest kilobyte and adding one: 1 byte gives 0 + 1 = 1,
// 1023 bytes give 1 + 1 = 2, and 1048576 bytes give 1024 + 1 = 1,025.
TEST(FileGroupSelectSizeTest, SizesAreWholeKilobytesRoundedUp) {
  // The separators are global, and the last case needs a comma between thousands, so they are
  // fixed here and put back at the end.
  const base::TNumberSeparators saved = base::NumberSeparators();
  base::SetNumberSeparators({",", "."});
  const struct {
    int64_t bytes;
    const char* shown;
  } cases[] = {{0, "1"}, {1, "1"}, {1023, "2"}, {1024, "2"}, {1025, "2"}, {-1, "1"}, {1048576, "1,025"}};
  for (const auto& c : cases) EXPECT_EQ(ui::KilobyteText(c.bytes), c.shown + kK) << c.bytes;
  base::SetNumberSeparators(saved);
}

TEST_F(FileGroupSelectTest, UncheckingAGroupDropsItsSubtreeFromSizesAndDrives) {
  // Main shows its whole subtree: 100 + 1024 + 2048 + 4096 = 7268 bytes, shown as 8. Tools with
  // Extras has 3072, shown as 4, and Docs has 4096, shown as 5.
  auto page = ShowPage();
  // The root is expanded one level: Main, Tools, Docs. The network destination adds no drive.
  EXPECT_EQ(Sizes(*page), (std::vector<std::string>{"8" + kK, "4" + kK, "5" + kK}));
  // Drive C needs 100 + 1024 = 1124 bytes, shown as 2, and Z needs 2048, shown as 3. The
  // lower-case z of the destination is listed as a capital.
  EXPECT_EQ(Drives(*page), (std::vector<std::string>{"C 2" + kK + " state -1", "Z 3" + kK + " state -1"}));
  EXPECT_EQ(page->pnlDriveSpace->Height(), 61);

  ui::TIncludeCheckBox* docsBox = page->IncludeBoxes().at(2);
  EXPECT_EQ(docsBox->FileContainer(), docs_);
  EXPECT_TRUE(docsBox->Checked());
  EXPECT_FALSE(docsBox->Enabled());

  ui::TIncludeCheckBox* toolsBox = page->IncludeBoxes().at(1);
  ASSERT_EQ(toolsBox->FileContainer(), tools_);
  // Setting the box is enough: it writes Include and the page refreshes its columns and drives
  // without a further UpdateControls. The Tools row keeps its own size of 4 although Main no
  // longer counts it.
  toolsBox->SetChecked(false);
  EXPECT_FALSE(tools_->Include());
  // Main keeps its own file and Docs; Tools's own drive stays with what else uses it, and the
  // drive only Extras used goes.
  EXPECT_EQ(Sizes(*page), (std::vector<std::string>{"5" + kK, "4" + kK, "5" + kK}));
  EXPECT_EQ(Drives(*page), (std::vector<std::string>{"C 1" + kK + " state -1"}));
  // One drive fewer makes the panel 61 - 43 = 18 pixels lower.
  EXPECT_EQ(page->pnlDriveSpace->Height(), 43);

  toolsBox->SetChecked(true);
  EXPECT_TRUE(tools_->Include());
  EXPECT_EQ(Drives(*page).size(), 2U);
}

TEST_F(FileGroupSelectTest, ADriveWithoutReadableSpaceLacksSpaceAndThreeDrivesKeepTheHeight) {
  model_test::TProbeGroup* distant = AddGroup(&Installer(), "Distant");
  distant->SetGroupName("Distant");
  // No drive Q: is mapped in the test prefix.
  Place(distant, "Q:\\Distant");
  auto page = ShowPage();
  const std::vector<std::string> drives = Drives(*page);
  ASSERT_EQ(drives.size(), 3U);
  // Distant has no files, and zero bytes show as 1. State 1 marks the drive as short of space,
  // against -1 for the drives above.
  EXPECT_EQ(drives[2], "Q 1" + kK + " state 1");
  EXPECT_EQ(page->DriveList()->Item(2)->SubItems().at(1), "1" + kK);
  EXPECT_EQ(page->DriveList()->Item(2)->ImageIndex(), 0);
  // A third drive does not make the panel higher than two do.
  EXPECT_EQ(page->pnlDriveSpace->Height(), 61);
}

TEST_F(FileGroupSelectTest, CollectDriveSpaceSkipsTheSubtreeOfAnUnselectedGroup) {
  std::vector<ui::TDriveInfoItem> drives;
  ui::CollectDriveSpace(Installer(), drives);
  ASSERT_EQ(drives.size(), 2U);
  EXPECT_EQ(drives[0].letter, "C");
  // Exact bytes this time: 100 of Main plus 1024 of Tools. Docs adds no entry because its
  // destination has no drive letter.
  EXPECT_EQ(drives[0].required, 1124);
  EXPECT_GT(drives[0].available, 0);
  EXPECT_EQ(drives[1].letter, "Z");
  EXPECT_EQ(drives[1].required, 2048);
  tools_->SetInclude(false);
  // The list is emptied so that the second walk is not mixed with the first.
  drives.clear();
  ui::CollectDriveSpace(Installer(), drives);
  ASSERT_EQ(drives.size(), 1U);
  // Extras itself was not excluded, yet its 2048 bytes and its drive are gone, because the walk
  // stops at Tools.
  EXPECT_EQ(drives[0].required, 100);
}

// Twenty more groups make the tree longer than its window, with every second one locked so that
// enabled and disabled boxes both take part.
TEST_F(FileGroupSelectTest, ScrollingKeepsTheColumnsBesideTheirRows) {
  for (int i = 0; i < 20; ++i) {
    model_test::TProbeGroup* group = AddGroup(&Installer(), "More" + std::to_string(i));
    group->SetGroupName("More " + std::to_string(i));
    group->SetAllowChoice(i % 2 == 0);
  }
  auto page = ShowPage();
  forms::TTreeView& tree = *page->GroupTree();
  auto checkAligned = [&](const char* when) {
    int shown = 0;
    // Starting at -1 lets a first row at 0 pass; from then on each row must lie below the one
    // before.
    int previousTop = -1;
    for (size_t i = 0; i < page->IncludeBoxes().size(); ++i) {
      const ui::TIncludeCheckBox* box = page->IncludeBoxes()[i];
      if (!box->Visible()) continue;
      ++shown;
      const ui::TSizeLabel* size = page->SizeLabels().at(i);
      ASSERT_EQ(size->FileContainer(), box->FileContainer()) << when;
      // The row of the box's group.
      const forms::TTreeNodes& nodes = tree.Items();
      for (int n = 0; n < nodes.Count(); ++n) {
        // A node carries its container as data, which is how the row of a box is found.
        if (nodes.Item(n)->Data() != box->FileContainer()) continue;
        const forms::TRect row = nodes.Item(n)->DisplayRect(false);
        EXPECT_EQ(box->Top(), row.Top) << when << " " << box->FileContainer()->GroupName();
        EXPECT_EQ(size->Top(), row.Top) << when;
        EXPECT_EQ(box->Height(), row.Height()) << when;
        EXPECT_GT(row.Height(), 0) << when;
        EXPECT_GT(row.Top, previousTop) << when;
        previousTop = row.Top;
      }
      EXPECT_EQ(box->Enabled(), box->FileContainer()->AllowChoice()) << when;
    }
    // Guards against an empty pass: with no visible boxes the loop would check nothing and
    // succeed.
    EXPECT_GT(shown, 5) << when;
  };
  checkAligned("before scrolling");
  const auto* firstShown = page->IncludeBoxes().front()->FileContainer();
  // SendMessage returns after the tree has handled the scroll, so the columns can be checked at
  // once.
  for (int i = 0; i < 4; ++i) SendMessageW(tree.Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
  // The first box must now stand for another group. This proves that the tree really moved and
  // that the second check does not just repeat the first.
  EXPECT_NE(page->IncludeBoxes().front()->FileContainer(), firstShown);
  checkAligned("after scrolling");
}

TEST_F(FileGroupSelectTest, TheErrorsNameWhatIsMissing) {
  auto page = ShowPage();
  try {
    page->BuildTree(nullptr);
    ADD_FAILURE() << "no error without an installer";
  } catch (const ui::IEFileGroupSelectForm& error) {
    EXPECT_STREQ(error.what(), "Cannot show the install file groups dialog for blank container property");
  }
  // A plain install container is not a file container, so the drive list has nothing to add up and
  // must refuse it.
  model::TInstallContainer plain(nullptr);
  try {
    page->FillDriveSpace(*page->DriveList(), &plain);
    ADD_FAILURE() << "no error for a container that holds no files";
  } catch (const ui::IEFileGroupSelectForm& error) {
    EXPECT_STREQ(error.what(), "Container is not a TFileContainer for DriveList");
  }
}

TEST_F(FileGroupSelectTest, ThePageTakesPartOnlyForTheAlwaysAndCustomTypes) {
  auto page = ShowPage();
  const struct {
    TInstallType type;
    bool skipped;
  } cases[] = {
      {TInstallType::itAlways, false}, {TInstallType::itCustom, false}, {TInstallType::itFull, true}};
  // The same page is asked each time, so the answer has to follow the installer's current type and
  // not the one in force when the page was filled.
  for (const auto& c : cases) {
    Installer().SetCurrentInstallType(c.type);
    EXPECT_EQ(page->SkipPage(), c.skipped) << static_cast<int>(c.type);
  }
}

}  // namespace
