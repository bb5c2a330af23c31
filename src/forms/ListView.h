/*
 * Declares a list view together with the column and item objects it owns. The view creates these
 * objects and hands out plain pointers to them; each one keeps a reference back to the view and
 * reports its changes through the view's private Push methods. That takes friendship in both
 * directions: the view fills in their fields, and they call its Push methods. Image lists are
 * merely referred to.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/ImageList.h"
#include "forms/Panel.h"
#include "forms/WinControl.h"

namespace forms {

class TListView;

// A column of a report-style list view.
class TListColumn {
 public:
  // Public because std::make_unique needs it; columns come from TListView::AddColumn(), which also
  // enters them in the view.
  TListColumn(TListView& view, int index) : view_(view), index_(index) {}
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  int Width() const { return width_; }
  void SetWidth(int width);

 private:
  friend class TListView;
  TListView& view_;
  // Position in the view's columns_ and in the window; it is fixed at creation, so the two must
  // keep the same order.
  int index_;
  std::string caption_;
  int width_ = 50;
};

// An item of a list view: its caption, the texts of the further columns, its image and its
// state image (indexes into the view's image lists; -1 for none).
class TListItem {
 public:
  TListItem(TListView& view, int index) : view_(view), index_(index) {}
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  const std::vector<std::string>& SubItems() const { return subItems_; }
  void SetSubItems(const std::vector<std::string>& subItems);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  int StateIndex() const { return stateIndex_; }
  void SetStateIndex(int index);
  int Index() const { return index_; }

 private:
  friend class TListView;
  TListView& view_;
  int index_;
  std::string caption_;
  // Texts from the second column on; the first column shows caption_.
  std::vector<std::string> subItems_;
  int imageIndex_ = -1;
  int stateIndex_ = -1;
};

// The values index the style table in CreateParams() and the names in ViewStyleInfo(), so all
// three must change together.
enum class TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

// A list of items; in report style one row per item with its texts in columns, and small and
// state images from image lists.
class TListView : public TWinControl {
 public:
  explicit TListView(base::TComponent* owner);
  ~TListView() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TListColumn* AddColumn(const std::string& caption, int width);
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  TListColumn* Column(int index) const;
  TListItem* AddItem(const std::string& caption);
  int ItemCount() const { return static_cast<int>(items_.size()); }
  TListItem* Item(int index) const;
  void ClearItems();
  void BeginUpdate();
  void EndUpdate();

  TViewStyle ViewStyle() const { return viewStyle_; }
  void SetViewStyle(TViewStyle style);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  bool ColumnClick() const { return columnClick_; }
  void SetColumnClick(bool columnClick);
  TImageList* SmallImages() const { return smallImages_; }
  void SetSmallImages(TImageList* images);
  TImageList* StateImages() const { return stateImages_; }
  void SetStateImages(TImageList* images);

 protected:
  void CreateParams(TCreateParams& params) const override;
  void InitializeWindow() override;
  void Notification(base::TComponent* component, base::TOperation operation) override;

 private:
  friend class TListColumn;
  friend class TListItem;
  // With insert true the object is new to the window; with false it must already be there.
  void PushColumn(const TListColumn& column, bool insert);
  void PushItem(const TListItem& item, bool insert);
  void PushImageLists();

  std::vector<std::unique_ptr<TListColumn>> columns_;
  std::vector<std::unique_ptr<TListItem>> items_;
  TViewStyle viewStyle_ = TViewStyle::vsIcon;
  bool readOnly_ = false;
  bool columnClick_ = true;
  // Not owned; Notification() clears these pointers when a list is destroyed.
  TImageList* smallImages_ = nullptr;
  TImageList* stateImages_ = nullptr;
  // Depth of nested BeginUpdate() calls; drawing is off while it is above 0.
  int updateCount_ = 0;
};

}  // namespace forms
