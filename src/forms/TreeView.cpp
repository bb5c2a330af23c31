/*
 * Keeps a tree of nodes in memory and mirrors it into a native tree view. TTreeNodes owns the
 * roots and a node owns its children; item_ links a node to its window item and is null while
 * there is none. The nodes thus outlive a window that is recreated, and InitializeWindow fills the
 * new one from them. Changes made in code go to the node and then to the window, while the user's
 * come back through HandleNotify, which finds the node by its handle and updates selected_ and
 * expanded_.
 */
#include "forms/TreeView.h"

#include <cstring>
#include <functional>

#include "base/ClassBuilder.h"
#include "base/Exceptions.h"
#include "base/Unicode.h"

namespace forms {

namespace {
// Visits node and its descendants depth-first until visit returns true.
bool WalkNode(TTreeNode* node, const std::function<bool(TTreeNode*)>& visit) {
  // The node comes before its children, and InitializeWindow relies on this to insert a parent
  // first.
  if (visit(node)) return true;
  for (int i = 0; i < node->Count(); ++i) {
    if (WalkNode(node->Item(i), visit)) return true;
  }
  return false;
}
}  // namespace

TTreeNode::TTreeNode(TTreeNodes& owner, TTreeNode* parent, std::string text, void* data)
    : owner_(owner), parent_(parent), text_(std::move(text)), data_(data) {}

void TTreeNode::SetText(const std::string& text) {
  text_ = text;
  if (item_ == nullptr) return;
  std::wstring wide = base::Widen(text_);
  TVITEMW item{};
  item.mask = TVIF_TEXT;
  item.hItem = item_;
  item.pszText = wide.data();
  SendMessageW(owner_.Tree().Handle(), TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

TTreeNode* TTreeNode::Item(int index) const {
  if (index < 0 || index >= Count())
    throw base::EComponentError("Tree node index out of bounds (%d)", {index});
  return children_[static_cast<size_t>(index)].get();
}

int TTreeNode::Index() const {
  const auto& siblings = parent_ != nullptr ? parent_->children_ : owner_.roots_;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

int TTreeNode::Level() const {
  return parent_ == nullptr ? 0 : parent_->Level() + 1;
}

void TTreeNode::Expand(bool recurse) {
  // Recorded even without a window, so InitializeWindow can expand the item later.
  expanded_ = true;
  if (item_ != nullptr) owner_.Tree().ExpandItem(item_, TVE_EXPAND);
  if (recurse) {
    for (auto& child : children_) child->Expand(true);
  }
}

void TTreeNode::Collapse(bool recurse) {
  expanded_ = false;
  if (item_ != nullptr) owner_.Tree().ExpandItem(item_, TVE_COLLAPSE);
  if (recurse) {
    for (auto& child : children_) child->Collapse(true);
  }
}

bool TTreeNode::Selected() const {
  return owner_.Tree().Selected() == this;
}

bool TTreeNode::IsVisible() const {
  // Tells whether the ancestors are open, not whether the node is scrolled into view; a root
  // passes at once.
  for (const TTreeNode* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
    if (!ancestor->expanded_) return false;
  }
  return true;
}

TRect TTreeNode::DisplayRect(bool textOnly) const {
  if (item_ == nullptr || !IsVisible()) return TRect{};
  RECT rect{};
  // TVM_GETITEMRECT takes the item in the rectangle it fills.
  std::memcpy(&rect, &item_, sizeof(item_));
  if (SendMessageW(owner_.Tree().Handle(), TVM_GETITEMRECT, textOnly ? TRUE : FALSE,
                   reinterpret_cast<LPARAM>(&rect)) == FALSE) {
    return TRect{};
  }
  return TRect{rect.left, rect.top, rect.right, rect.bottom};
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const std::string& text, void* data) {
  // The new node goes last among its siblings, which agrees with TVI_LAST in InsertItem. Ownership
  // moves into the vector, so the plain pointer is taken before the move.
  auto node = std::make_unique<TTreeNode>(*this, parent, text, data);
  TTreeNode* added = node.get();
  (parent != nullptr ? parent->children_ : roots_).push_back(std::move(node));
  if (tree_.HandleAllocated()) InsertItem(*added);
  return added;
}

void TTreeNodes::InsertItem(TTreeNode& node) {
  std::wstring text = base::Widen(node.text_);
  TVINSERTSTRUCTW insert{};
  // The parent's item must exist by now: Windows puts an item with a null parent at the root.
  insert.hParent = node.parent_ != nullptr ? node.parent_->item_ : TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = text.data();
  insert.item.lParam = reinterpret_cast<LPARAM>(&node);
  node.item_ = reinterpret_cast<HTREEITEM>(
      SendMessageW(tree_.Handle(), TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

void TTreeNodes::Clear() {
  tree_.selected_ = nullptr;
  // The window's items are deleted while the nodes still exist, because the notice for a deleted
  // item looks its node up in roots_ to reset item_.
  if (tree_.HandleAllocated())
    SendMessageW(tree_.Handle(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  roots_.clear();
}

int TTreeNodes::Count() const {
  int count = 0;
  for (const auto& root : roots_) {
    WalkNode(root.get(), [&](TTreeNode*) {
      ++count;
      return false;
    });
  }
  return count;
}

TTreeNode* TTreeNodes::Item(int index) const {
  // Counts depth-first over the roots together: with A holding B and C, followed by root D, index
  // 2 is C and 3 is D. The walk starts over on a new call, so a loop over the indexes takes
  // quadratic time. A negative index matches nothing and ends in the exception.
  int position = 0;
  TTreeNode* found = nullptr;
  for (const auto& root : roots_) {
    if (WalkNode(root.get(), [&](TTreeNode* node) {
          if (position++ != index) return false;
          found = node;
          return true;
        })) {
      return found;
    }
  }
  throw base::EComponentError("Tree node index out of bounds (%d)", {index});
}

TTreeNode* TTreeNodes::FindNode(HTREEITEM item) const {
  // A node without a window item has a null item_, so searching for null could return the wrong
  // node.
  if (item == nullptr) return nullptr;
  TTreeNode* found = nullptr;
  for (const auto& root : roots_) {
    if (WalkNode(root.get(), [&](TTreeNode* node) {
          if (node->item_ != item) return false;
          found = node;
          return true;
        })) {
      break;
    }
  }
  return found;
}

void TTreeNodes::BeginUpdate() {
  // Calls may nest; the outermost pair alone turns drawing off and on.
  if (updateCount_++ == 0 && tree_.HandleAllocated()) SendMessageW(tree_.Handle(), WM_SETREDRAW, FALSE, 0);
}

void TTreeNodes::EndUpdate() {
  // An EndUpdate without a BeginUpdate is ignored, so the count does not fall below 0. Turning
  // redraw on does not repaint what changed meanwhile, hence Invalidate.
  if (updateCount_ > 0 && --updateCount_ == 0 && tree_.HandleAllocated()) {
    SendMessageW(tree_.Handle(), WM_SETREDRAW, TRUE, 0);
    tree_.Invalidate();
  }
}

TTreeView::TTreeView(base::TComponent* owner) : TWinControl(owner), items_(*this) {
  SetColor(clWindow);
  SetBounds(0, 0, 121, 97);
}

TTreeView::~TTreeView() {
  // The nodes go before the window, so that its deletion notices find none.
  DestroyHandle();
  // Freed once the window is gone, so a deletion notice during DestroyHandle still finds living
  // nodes.
  items_.roots_.clear();
}

const base::TClassInfo& TTreeView::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TTreeView>("TTreeView", &TWinControl::StaticClassInfo())
          .Enumeration("BorderStyle", BorderStyleInfo(), &TTreeView::BorderStyle, &TTreeView::SetBorderStyle,
                       1)
          .Boolean("HideSelection", &TTreeView::HideSelection, &TTreeView::SetHideSelection, true)
          .Boolean("ReadOnly", &TTreeView::ReadOnly, &TTreeView::SetReadOnly, false)
          .Creatable()
          .Build();
  return info;
}

TTreeNode* TTreeView::Selected() const {
  return selected_;
}

void TTreeView::SetSelected(TTreeNode* node) {
  // Set before the message, which brings TVN_SELCHANGED back before it returns; a change of
  // selection in code therefore also fires OnChange when there is a window.
  selected_ = node;
  if (HandleAllocated()) {
    SendMessageW(Handle(), TVM_SELECTITEM, TVGN_CARET,
                 reinterpret_cast<LPARAM>(node != nullptr ? node->item_ : nullptr));
  }
}

void TTreeView::SetReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  // Label editing is a style read in CreateParams; the new window gets its nodes back in
  // InitializeWindow.
  RecreateWindow();
}

void TTreeView::SetHideSelection(bool hide) {
  if (hide == hideSelection_) return;
  hideSelection_ = hide;
  RecreateWindow();
}

void TTreeView::SetBorderStyle(TBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  RecreateWindow();
}

void TTreeView::ExpandItem(HTREEITEM item, UINT action) {
  // Windows tells nothing of an expansion made in code, and Wine does; the events are the user's.
  expandingInCode_ = true;
  SendMessageW(Handle(), TVM_EXPAND, action, reinterpret_cast<LPARAM>(item));
  expandingInCode_ = false;
}

void TTreeView::ShowHorizontalScrollBar() {
  if (HandleAllocated()) ShowScrollBar(Handle(), SB_HORZ, TRUE);
}

void TTreeView::CreateParams(TCreateParams& params) const {
  TWinControl::CreateParams(params);
  params.className = WC_TREEVIEWW;
  params.systemClass = true;
  params.style &= ~static_cast<DWORD>(WS_CLIPCHILDREN);
  params.style |= WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;
  if (!readOnly_) params.style |= TVS_EDITLABELS;
  if (!hideSelection_) params.style |= TVS_SHOWSELALWAYS;
  if (borderStyle_ == TBorderStyle::bsSingle) params.exStyle |= WS_EX_CLIENTEDGE;
}

void TTreeView::InitializeWindow() {
  // The window is new: every node goes into it, expanded as it was.
  for (auto& root : items_.roots_) {
    WalkNode(root.get(), [&](TTreeNode* node) {
      items_.InsertItem(*node);
      return false;
    });
  }
  // Windows does not expand an item that has no children yet, so this waits until the nodes are
  // in.
  for (auto& root : items_.roots_) {
    WalkNode(root.get(), [&](TTreeNode* node) {
      if (node->expanded_) ExpandItem(node->item_, TVE_EXPAND);
      return false;
    });
  }
  if (selected_ != nullptr) SetSelected(selected_);
}

bool TTreeView::HandleNotify(NMHDR& header, LRESULT& result) {
  result = 0;
  switch (header.code) {
    case TVN_SELCHANGEDW: {
      const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
      selected_ = items_.FindNode(change.itemNew.hItem);
      if (OnChange) OnChange(this);
      return true;
    }
    case TVN_ITEMEXPANDEDW: {
      const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
      TTreeNode* node = items_.FindNode(change.itemNew.hItem);
      if (node == nullptr) return true;
      // The state is read back from the control, so the field follows what really happened to the
      // item.
      const LRESULT state =
          SendMessageW(Handle(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(node->item_), TVIS_EXPANDED);
      node->expanded_ = (state & TVIS_EXPANDED) != 0;
      // expanded_ is up to date by now; an expansion made in code ends here without an event.
      if (expandingInCode_) return true;
      if (node->expanded_ && OnExpanded) OnExpanded(this, node);
      if (!node->expanded_ && OnCollapsed) OnCollapsed(this, node);
      return true;
    }
    case TVN_DELETEITEMW: {
      const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
      // Later calls to SetText or Expand then leave the dead handle alone.
      if (TTreeNode* node = items_.FindNode(change.itemOld.hItem)) node->item_ = nullptr;
      return true;
    }
    case NM_CLICK:
      // The notice arrives while the tree still handles the mouse message, so WndProc calls Click
      // once that is done.
      clickPending_ = true;
      return true;
    default:
      return false;
  }
}

LRESULT TTreeView::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
      const LRESULT result = TWinControl::WndProc(message, wParam, lParam);
      if (clickPending_) {
        // Reset before Click, so a mouse message handled inside the click handler does not fire it
        // again.
        clickPending_ = false;
        Click();
      }
      return result;
    }
    case WM_KEYDOWN: {
      const LRESULT result = TWinControl::WndProc(message, wParam, lParam);
      WORD key = static_cast<WORD>(wParam);
      // The tree has acted on the key already, so the handler sees the new selection; nothing
      // reads key afterwards.
      if (OnKeyDown) OnKeyDown(this, key);
      return result;
    }
    case WM_VSCROLL:
    case WM_MOUSEWHEEL: {
      const LRESULT result = TWinControl::WndProc(message, wParam, lParam);
      // Fires after the scroll, for the bar and the wheel; scrolling by keys does not come through
      // here.
      if (OnVScroll) OnVScroll(this);
      return result;
    }
    default:
      return TWinControl::WndProc(message, wParam, lParam);
  }
}

}  // namespace forms
