/*
 * Keeps columns and items as objects of its own and mirrors them into a native list view whenever
 * a window exists. A setter of a column or item stores the value first and then calls PushColumn()
 * or PushItem(), which do nothing without a window. InitializeWindow() replays the whole content
 * into a new window, so everything can be filled in beforehand. View style, read-only state and
 * column clicks are window styles, and changing one recreates the window from the stored objects.
 */
#include "forms/ListView.h"

#include "base/ClassBuilder.h"
#include "base/Exceptions.h"
#include "base/Unicode.h"

namespace forms {

namespace {
const base::TEnumInfo& ViewStyleInfo() {
  // The names stand in the order of TViewStyle, as do the window styles in CreateParams().
  static const base::TEnumInfo info{"TViewStyle", {"vsIcon", "vsSmallIcon", "vsList", "vsReport"}};
  return info;
}
}  // namespace

void TListColumn::SetCaption(const std::string& caption) {
  caption_ = caption;
  // False updates the existing column; caption and width are sent together, whichever of them
  // changed.
  view_.PushColumn(*this, false);
}

void TListColumn::SetWidth(int width) {
  width_ = width;
  view_.PushColumn(*this, false);
}

void TListItem::SetCaption(const std::string& caption) {
  caption_ = caption;
  view_.PushItem(*this, false);
}

void TListItem::SetSubItems(const std::vector<std::string>& subItems) {
  subItems_ = subItems;
  view_.PushItem(*this, false);
}

void TListItem::SetImageIndex(int index) {
  imageIndex_ = index;
  view_.PushItem(*this, false);
}

void TListItem::SetStateIndex(int index) {
  stateIndex_ = index;
  view_.PushItem(*this, false);
}

TListView::TListView(base::TComponent* owner) : TWinControl(owner) {
  SetColor(clWindow);
  SetBounds(0, 0, 250, 150);
}

TListView::~TListView() {
  // The window has to go while the columns and items still exist and virtual calls still reach
  // this class; in the base destructor neither holds.
  DestroyHandle();
}

const base::TClassInfo& TListView::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TListView>("TListView", &TWinControl::StaticClassInfo())
          .Boolean("ColumnClick", &TListView::ColumnClick, &TListView::SetColumnClick, true)
          .Boolean("ReadOnly", &TListView::ReadOnly, &TListView::SetReadOnly, false)
          .Reference<TImageList>("SmallImages", &TListView::SmallImages, &TListView::SetSmallImages)
          .Reference<TImageList>("StateImages", &TListView::StateImages, &TListView::SetStateImages)
          .Enumeration("ViewStyle", ViewStyleInfo(), &TListView::ViewStyle, &TListView::SetViewStyle, 0)
          .Creatable()
          .Build();
  return info;
}

TListColumn* TListView::AddColumn(const std::string& caption, int width) {
  // The count is taken before the column joins the vector, so the first column gets index 0.
  columns_.push_back(std::make_unique<TListColumn>(*this, ColumnCount()));
  TListColumn* column = columns_.back().get();
  // The fields are set directly because SetCaption() and SetWidth() would update a column that the
  // window does not have yet.
  column->caption_ = caption;
  column->width_ = width;
  PushColumn(*column, true);
  return column;
}

TListColumn* TListView::Column(int index) const {
  if (index < 0 || index >= ColumnCount())
    throw base::EComponentError("List column index out of bounds (%d)", {index});
  return columns_[static_cast<size_t>(index)].get();
}

TListItem* TListView::AddItem(const std::string& caption) {
  // The object is held by pointer, so the returned address stays valid while the vector grows,
  // until ClearItems() or the end of the view.
  items_.push_back(std::make_unique<TListItem>(*this, ItemCount()));
  TListItem* item = items_.back().get();
  item->caption_ = caption;
  PushItem(*item, true);
  return item;
}

TListItem* TListView::Item(int index) const {
  if (index < 0 || index >= ItemCount())
    throw base::EComponentError("List item index out of bounds (%d)", {index});
  return items_[static_cast<size_t>(index)].get();
}

void TListView::ClearItems() {
  // Pointers handed out by AddItem() and Item() dangle from here on; the columns stay.
  items_.clear();
  if (HandleAllocated()) SendMessageW(Handle(), LVM_DELETEALLITEMS, 0, 0);
}

void TListView::BeginUpdate() {
  // Calls nest: only the step from 0 to 1 stops the drawing, and only the matching last
  // EndUpdate() resumes it.
  if (updateCount_++ == 0 && HandleAllocated()) SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
}

void TListView::EndUpdate() {
  // A surplus EndUpdate() is ignored, so the count cannot fall below 0.
  if (updateCount_ > 0 && --updateCount_ == 0 && HandleAllocated()) {
    SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
    // Switching redraw on does not repaint what changed meanwhile, so the window is invalidated as
    // well.
    Invalidate();
  }
}

void TListView::SetViewStyle(TViewStyle style) {
  if (style == viewStyle_) return;
  viewStyle_ = style;
  RecreateWindow();
}

void TListView::SetReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  RecreateWindow();
}

void TListView::SetColumnClick(bool columnClick) {
  if (columnClick == columnClick_) return;
  columnClick_ = columnClick;
  RecreateWindow();
}

void TListView::SetSmallImages(TImageList* images) {
  if (smallImages_ != nullptr) smallImages_->RemoveFreeNotification(this);
  smallImages_ = images;
  // The list belongs to someone else; the notification tells this view when it is destroyed.
  if (images != nullptr) images->FreeNotification(this);
  PushImageLists();
}

void TListView::SetStateImages(TImageList* images) {
  if (stateImages_ != nullptr) stateImages_->RemoveFreeNotification(this);
  stateImages_ = images;
  if (images != nullptr) images->FreeNotification(this);
  PushImageLists();
}

void TListView::Notification(base::TComponent* component, base::TOperation operation) {
  if (operation == base::TOperation::opRemove) {
    // Both pointers are compared, as one list may serve for small and state images alike.
    if (component == smallImages_) smallImages_ = nullptr;
    if (component == stateImages_) stateImages_ = nullptr;
    if (component == smallImages_ || component == stateImages_) PushImageLists();
  }
  TWinControl::Notification(component, operation);
}

void TListView::CreateParams(TCreateParams& params) const {
  TWinControl::CreateParams(params);
  params.className = WC_LISTVIEWW;
  params.systemClass = true;
  params.style &= ~static_cast<DWORD>(WS_CLIPCHILDREN);
  params.exStyle |= WS_EX_CLIENTEDGE;
  const DWORD styles[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
  // With LVS_SHAREIMAGELISTS the window leaves the image lists alone when it is destroyed; without
  // it, it would destroy lists that TImageList still holds.
  params.style |= WS_TABSTOP | LVS_SHAREIMAGELISTS | LVS_SHOWSELALWAYS | styles[static_cast<int>(viewStyle_)];
  if (!readOnly_) params.style |= LVS_EDITLABELS;
  if (!columnClick_) params.style |= LVS_NOSORTHEADER;
}

void TListView::InitializeWindow() {
  PushImageLists();
  // Columns go before items because the further texts of an item need columns to land in. Both
  // loops run in ascending index, so each insertion lands at its own position.
  for (const auto& column : columns_) PushColumn(*column, true);
  for (const auto& item : items_) PushItem(*item, true);
}

void TListView::PushImageLists() {
  if (!HandleAllocated()) return;
  // Handle() creates the native list if need be; a null pointer takes the list away from the
  // window.
  SendMessageW(Handle(), LVM_SETIMAGELIST, LVSIL_SMALL,
               reinterpret_cast<LPARAM>(smallImages_ != nullptr ? smallImages_->Handle() : nullptr));
  SendMessageW(Handle(), LVM_SETIMAGELIST, LVSIL_STATE,
               reinterpret_cast<LPARAM>(stateImages_ != nullptr ? stateImages_->Handle() : nullptr));
}

void TListView::PushColumn(const TListColumn& column, bool insert) {
  if (!HandleAllocated()) return;
  // A local copy is enough, since the control copies the text before SendMessageW() returns.
  std::wstring text = base::Widen(column.caption_);
  LVCOLUMNW data{};
  data.mask = LVCF_TEXT | LVCF_WIDTH;
  data.pszText = text.data();
  data.cx = column.width_;
  SendMessageW(Handle(), insert ? LVM_INSERTCOLUMNW : LVM_SETCOLUMNW, static_cast<WPARAM>(column.index_),
               reinterpret_cast<LPARAM>(&data));
}

void TListView::PushItem(const TListItem& item, bool insert) {
  if (!HandleAllocated()) return;
  std::wstring text = base::Widen(item.caption_);
  LVITEMW data{};
  data.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
  data.iItem = item.index_;
  data.pszText = text.data();
  data.iImage = item.imageIndex_;
  // Limits the change to the state image bits, so selection and focus stay as they are.
  data.stateMask = LVIS_STATEIMAGEMASK;
  // State images count from 1 in the window; 0 is none.
  data.state = INDEXTOSTATEIMAGEMASK(static_cast<UINT>(item.stateIndex_ + 1));
  // An insertion takes the main item alone, so the further texts follow as separate updates of the
  // same row.
  SendMessageW(Handle(), insert ? LVM_INSERTITEMW : LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data));
  for (size_t i = 0; i < item.subItems_.size(); ++i) {
    std::wstring sub = base::Widen(item.subItems_[i]);
    LVITEMW subItem{};
    subItem.mask = LVIF_TEXT;
    subItem.iItem = item.index_;
    // Subitem 0 is the item's own caption, so subItems_[0] goes to subitem 1, the second column.
    subItem.iSubItem = static_cast<int>(i + 1);
    subItem.pszText = sub.data();
    SendMessageW(Handle(), LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&subItem));
  }
}

}  // namespace forms
