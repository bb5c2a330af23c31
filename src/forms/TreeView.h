#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/Panel.h"
#include "forms/WinControl.h"

namespace forms {

class TTreeView;
class TTreeNodes;

// One node of a tree view: its text, a pointer of the caller's (Data, not owned), and its
// children. Nodes belong to the tree's TTreeNodes.
class TTreeNode {
 public:
  TTreeNode(TTreeNodes& owner, TTreeNode* parent, std::string text, void* data);
  TTreeNode(const TTreeNode&) = delete;
  TTreeNode& operator=(const TTreeNode&) = delete;

  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  void* Data() const { return data_; }
  void SetData(void* data) { data_ = data; }
  TTreeNode* Parent() const { return parent_; }
  int Count() const { return static_cast<int>(children_.size()); }
  TTreeNode* Item(int index) const;
  // The position among the siblings, and the depth (0 for a root node).
  int Index() const;
  int Level() const;
  bool HasChildren() const { return !children_.empty(); }

  bool Expanded() const { return expanded_; }
  void Expand(bool recurse = false);
  void Collapse(bool recurse = false);
  bool Selected() const;
  // Shown in the tree: every ancestor is expanded.
  bool IsVisible() const;
  // The node's row in the tree's client coordinates (the text alone when textOnly); an empty
  // rectangle when the row is not shown.
  TRect DisplayRect(bool textOnly) const;
  HTREEITEM ItemHandle() const { return item_; }

 private:
  friend class TTreeNodes;
  friend class TTreeView;

  TTreeNodes& owner_;
  TTreeNode* parent_;
  std::string text_;
  void* data_;
  std::vector<std::unique_ptr<TTreeNode>> children_;
  HTREEITEM item_ = nullptr;
  bool expanded_ = false;
};

// The nodes of a tree view, in a tree; Item(index) counts them depth-first.
class TTreeNodes {
 public:
  explicit TTreeNodes(TTreeView& tree) : tree_(tree) {}
  TTreeNodes(const TTreeNodes&) = delete;
  TTreeNodes& operator=(const TTreeNodes&) = delete;

  // A node added as the last child of parent (a root node when parent is nullptr).
  TTreeNode* AddChild(TTreeNode* parent, const std::string& text, void* data = nullptr);
  void Clear();
  int Count() const;
  TTreeNode* Item(int index) const;
  TTreeNode* FirstNode() const { return roots_.empty() ? nullptr : roots_.front().get(); }
  // Between BeginUpdate and EndUpdate the tree does not repaint.
  void BeginUpdate();
  void EndUpdate();
  TTreeView& Tree() const { return tree_; }

 private:
  friend class TTreeView;
  friend class TTreeNode;
  void InsertItem(TTreeNode& node);
  TTreeNode* FindNode(HTREEITEM item) const;

  TTreeView& tree_;
  std::vector<std::unique_ptr<TTreeNode>> roots_;
  int updateCount_ = 0;
};

using TTVExpandedEvent = std::function<void(base::TPersistent* sender, TTreeNode* node)>;
using TKeyEvent = std::function<void(base::TPersistent* sender, WORD& key)>;

// A tree of nodes with buttons to expand and collapse them. Its events fire after the tree's
// own handling: OnClick, OnChange (selection), OnExpanded, OnCollapsed, OnKeyDown and OnVScroll
// (the rows moved vertically, by the scroll bar or the wheel).
class TTreeView : public TWinControl {
 public:
  explicit TTreeView(base::TComponent* owner);
  ~TTreeView() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TTreeNodes& Items() { return items_; }
  const TTreeNodes& Items() const { return items_; }
  TTreeNode* Selected() const;
  void SetSelected(TTreeNode* node);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool hide);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  // Shows the horizontal scroll bar even when nothing is wider than the tree.
  void ShowHorizontalScrollBar();

  base::TNotifyEvent OnChange;
  TTVExpandedEvent OnExpanded;
  TTVExpandedEvent OnCollapsed;
  TKeyEvent OnKeyDown;
  base::TNotifyEvent OnVScroll;

 protected:
  void CreateParams(TCreateParams& params) const override;
  void InitializeWindow() override;
  bool HandleNotify(NMHDR& header, LRESULT& result) override;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  friend class TTreeNode;
  friend class TTreeNodes;

  void ExpandItem(HTREEITEM item, UINT action);

  TTreeNodes items_;
  bool expandingInCode_ = false;
  bool readOnly_ = false;
  bool hideSelection_ = true;
  TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
  bool clickPending_ = false;
  TTreeNode* selected_ = nullptr;
};

}  // namespace forms
