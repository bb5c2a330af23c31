/*
 * Tests the tree view and the report list by comparing the objects with what the Windows controls
 * report. The tree test builds four nodes, then expands, collapses and selects them from code and
 * by key messages, and records events to tell the two apart. The list test fills columns and an
 * item, then reads header, texts and state image back with list view messages. Row positions are
 * expressed in the control's own row height, so they don't depend on the font.
 */
#include <gtest/gtest.h>

#include <memory>

#include "forms/Form.h"
#include "forms/ImageList.h"
#include "forms/ListView.h"
#include "forms/TreeView.h"

namespace {

struct TFixture {
  // The window is created with the border and size already set, so that controls placed on the
  // form get windows of their own at once.
  std::unique_ptr<forms::TForm> form = std::make_unique<forms::TForm>(nullptr);
  TFixture() {
    form->SetBorderStyle(forms::TFormBorderStyle::bsNone);
    form->SetBounds(0, 0, 300, 300);
    form->HandleNeeded();
  }
};

TEST(ItemViewsTest, TreeNodesExpandCollapseSelectAndHaveRows) {
  TFixture f;
  auto* tree = new forms::TTreeView(f.form.get());
  tree->SetParent(f.form.get());
  tree->SetBounds(0, 0, 200, 200);
  // The node keeps this variable's address as its data; the value itself is never read.
  int groupA = 1;
  forms::TTreeNode* root = tree->Items().AddChild(nullptr, "Main");
  forms::TTreeNode* a = tree->Items().AddChild(root, "Database Engine", &groupA);
  forms::TTreeNode* b = tree->Items().AddChild(root, "SQL Links");
  forms::TTreeNode* deep = tree->Items().AddChild(a, "Драйверы");
  EXPECT_EQ(tree->Items().Count(), 4);
  // Items are numbered as the tree reads from top to bottom, not in the order of adding: Main 0,
  // Database Engine 1, its child 2, SQL Links 3, though the child was added last.
  EXPECT_EQ(tree->Items().Item(2), deep);  // depth-first
  EXPECT_EQ(tree->Items().Item(3), b);
  EXPECT_EQ(a->Data(), &groupA);
  EXPECT_EQ(deep->Level(), 2);
  EXPECT_EQ(b->Index(), 1);

  std::vector<std::string> events;
  tree->OnExpanded = [&](base::TPersistent*, forms::TTreeNode* node) {
    events.push_back("+" + node->Text());
  };
  tree->OnCollapsed = [&](base::TPersistent*, forms::TTreeNode* node) {
    events.push_back("-" + node->Text());
  };
  EXPECT_FALSE(a->IsVisible());
  // A node under a collapsed parent has no row, so its rectangle is empty.
  EXPECT_EQ(a->DisplayRect(false), forms::TRect{});
  root->Expand();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(a->IsVisible());
  const int rowHeight = static_cast<int>(SendMessageW(tree->Handle(), TVM_GETITEMHEIGHT, 0, 0));
  const forms::TRect rowA = a->DisplayRect(false);
  EXPECT_GT(rowA.Height(), 0);
  // Main takes row 0, so its children stand at one and two row heights.
  EXPECT_EQ(rowA.Top, rowHeight);
  EXPECT_EQ(b->DisplayRect(false).Top, 2 * rowHeight);
  // With true the rectangle covers the text alone, with false the whole row.
  EXPECT_LT(a->DisplayRect(true).Width(), rowA.Width());
  EXPECT_FALSE(deep->IsVisible());
  // The user opens a node from the keyboard; the code's own Expand and Collapse report nothing.
  tree->SetSelected(a);
  SendMessageW(tree->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_TRUE(a->Expanded());
  // The open node now shows its child in row 2, which pushes the second group down to row 3.
  EXPECT_EQ(b->DisplayRect(false).Top, 3 * rowHeight);
  SendMessageW(tree->Handle(), WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_FALSE(a->Expanded());
  root->Collapse();
  // The root was just collapsed, so this selection has to open it again. That is the last event,
  // +Main, while the Expand and Collapse calls on the root left no trace.
  tree->SetSelected(b);
  EXPECT_TRUE(b->Selected());
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageW(tree->Handle(), TVM_GETNEXTITEM, TVGN_CARET, 0)),
            b->ItemHandle());
  // Selecting a node in a collapsed branch opens the branch, as a user's choice would.
  EXPECT_EQ(events,
            (std::vector<std::string>{"+Database Engine", "-Database Engine", "+Main"}));
  tree->Items().Clear();
  EXPECT_EQ(tree->Items().Count(), 0);
  EXPECT_EQ(tree->Selected(), nullptr);
}

TEST(ItemViewsTest, ReportListShowsColumnsItemsSubItemsAndStateImages) {
  TFixture f;
  auto* images = new forms::TImageList(f.form.get());
  auto* list = new forms::TListView(f.form.get());
  list->SetParent(f.form.get());
  list->SetViewStyle(forms::TViewStyle::vsReport);
  list->SetSmallImages(images);
  list->SetStateImages(images);
  list->AddColumn("", 50);
  forms::TListColumn* required = list->AddColumn("Space Required:", 120);
  list->AddColumn("Space Available:", 120);
  forms::TListItem* item = list->AddItem("C");
  item->SetSubItems({"1 024 К", "2 048 К"});
  item->SetStateIndex(1);
  // Changed after the columns were added, to check that a new caption reaches the existing header.
  required->SetCaption("Требуется:");

  HWND header = reinterpret_cast<HWND>(SendMessageW(list->Handle(), LVM_GETHEADER, 0, 0));
  EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
  wchar_t text[64] = {};
  // The mask names the fields to fill in. The buffer and its length must be set before the call,
  // as the control writes the caption there.
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = text;
  column.cchTextMax = 64;
  SendMessageW(list->Handle(), LVM_GETCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
  EXPECT_EQ(std::wstring(text), L"Требуется:");
  EXPECT_EQ(column.cx, 120);
  LVITEMW sub{};
  // Sub-item 0 is the item's own text, so the second of the two added texts is number 2.
  sub.iSubItem = 2;
  sub.pszText = text;
  sub.cchTextMax = 64;
  SendMessageW(list->Handle(), LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&sub));
  EXPECT_EQ(std::wstring(text), L"2 048 К");
  // The control counts state images from 1, with 0 for none, so state index 1 is stored as 2.
  EXPECT_EQ(SendMessageW(list->Handle(), LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
  // Deleted while the list still uses it for both roles; both pointers must become null rather
  // than dangle.
  delete images;  // the list forgets a removed image list
  EXPECT_EQ(list->SmallImages(), nullptr);
  EXPECT_EQ(list->StateImages(), nullptr);
}

}  // namespace
