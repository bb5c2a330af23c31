#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "forms/CheckBox.h"
#include "forms/Label.h"
#include "forms/ListView.h"
#include "forms/TreeView.h"
#include "ui/BaseInstallForm.h"

namespace forms {
class TEdit;
class TImage;
class TImageList;
class TMemo;
class TPanel;
}  // namespace forms

namespace model {
class TFileContainer;
class TInstallContainer;
}  // namespace model

namespace ui {

class TTranslateBitBtn;
class TTranslateLabel;
class TFileGroupSelectForm;

// The component selection page's error.
class IEFileGroupSelectForm : public base::IException {
  using base::IException::IException;
};

// True when group takes part in the installation: it is included, and its install type admits
// it (the chosen type is itAlways or itCustom, or its types hold itAlways or the chosen one).
bool IsGroupSelected(const model::TFileContainer& group);

// One destination drive of the selection: its letter, the bytes the selection puts there and
// the bytes free on it (-1 when that cannot be read).
struct TDriveInfoItem {
  std::string letter;
  int64_t required = 0;
  int64_t available = 0;
};

// Adds container's destination drive with its own bytes (0 when it is not selected) and, for a
// selected container, walks its sub-containers; drives go in order of first use. A destination
// that starts with "\" (a network path) adds no drive.
void CollectDriveSpace(model::TFileContainer& container, std::vector<TDriveInfoItem>& drives);

// Bytes as the page shows them: whole kilobytes rounded up from (bytes + 1023) / 1024, with the
// locale's thousands separator, then " К" and the translated "Bytes".
std::string KilobyteText(int64_t bytes);

// The tree of the installer's file containers; each node's data is its container.
class TGroupTreeView : public forms::TTreeView {
 public:
  explicit TGroupTreeView(base::TComponent* owner);
  model::TFileContainer* NodeGroup(const forms::TTreeNode* node) const;
  model::TFileContainer* SelectedGroup() const;
};

// A check box beside a tree row that includes or excludes its group.
class TIncludeCheckBox : public forms::TCheckBox {
 public:
  TIncludeCheckBox(base::TComponent* owner, TFileGroupSelectForm& form);
  model::TFileContainer* FileContainer() const { return container_; }
  void SetFileContainer(model::TFileContainer* container) { container_ = container; }
  bool Updating() const { return updating_; }
  void SetUpdating(bool updating) { updating_ = updating; }

 private:
  TFileGroupSelectForm& form_;
  model::TFileContainer* container_ = nullptr;
  bool updating_ = false;
};

// The size of a tree row's group, right-justified beside it.
class TSizeLabel : public forms::TLabel {
 public:
  using forms::TLabel::TLabel;
  model::TFileContainer* FileContainer() const { return container_; }
  void SetFileContainer(model::TFileContainer* container) { container_ = container; }

 private:
  model::TFileContainer* container_ = nullptr;
};

// The list of destination drives with required and available space.
class TDriveSpaceListView : public forms::TListView {
 public:
  explicit TDriveSpaceListView(base::TComponent* owner);
};

// The component selection page: the installer's groups as a tree with a check box and a size
// beside each row, the selected group's description, and per destination drive the space the
// selection needs beside the space free. Checking writes Include straight into the groups.
class TFileGroupSelectForm : public TBaseInstallForm {
 public:
  explicit TFileGroupSelectForm(base::TComponent* owner);
  ~TFileGroupSelectForm() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  void UpdateControls() override;
  bool SkipPage() override;

  // The installer's tree into the tree view; raises IEFileGroupSelectForm without an installer
  // or for one that is not a file container.
  void BuildTree(model::TInstallContainer* installer);
  // The drives of the selection into list, and the drive panel's height.
  void FillDriveSpace(TDriveSpaceListView& list, model::TInstallContainer* installer);
  // Places the column controls beside the visible rows of the tree.
  void RefreshColumns();
  void UpdateGroupDetails();
  void IncludeClicked(TIncludeCheckBox& box);

  TGroupTreeView* GroupTree() const { return tree_; }
  TDriveSpaceListView* DriveList() const { return driveList_; }
  const std::vector<TIncludeCheckBox*>& IncludeBoxes() const { return includeBoxes_; }
  const std::vector<TSizeLabel*>& SizeLabels() const { return sizeLabels_; }

  forms::TImage* ThemeBitmap = nullptr;
  TTranslateBitBtn* BackBtn = nullptr;
  TTranslateBitBtn* ProceedBtn = nullptr;
  TTranslateBitBtn* CancelBtn = nullptr;
  TTranslateLabel* TopDescriptionLabel = nullptr;
  forms::TPanel* pnlGroups = nullptr;
  forms::TPanel* pnlInclude = nullptr;
  forms::TPanel* pnIncludeRightDivider = nullptr;
  forms::TPanel* pnlIncludeSpacer = nullptr;
  forms::TPanel* pnlSize = nullptr;
  forms::TPanel* pnlSizeRightDivider = nullptr;
  forms::TPanel* pnlSizeSpacer = nullptr;
  TTranslateLabel* GroupDescLabel = nullptr;
  forms::TPanel* pnlDescriptionMemo = nullptr;
  forms::TMemo* DescriptionMemo = nullptr;
  forms::TPanel* Panel7 = nullptr;
  forms::TEdit* DirectoryLabel = nullptr;
  TTranslateBitBtn* BrowseBtn = nullptr;
  forms::TPanel* pnlDriveSpace = nullptr;
  forms::TImageList* ilDriveSpace = nullptr;

 private:
  void FormCreate();
  void ShowScrollBarSpacers();
  void DirectoryLabelChange();
  void BrowseBtnClick();
  template <class C>
  C* ColumnControl(std::vector<C*>& column, forms::TPanel& panel, size_t index);

  model::TInstallContainer* installer_ = nullptr;
  bool updating_ = false;
  TGroupTreeView* tree_ = nullptr;
  TDriveSpaceListView* driveList_ = nullptr;
  std::vector<TIncludeCheckBox*> includeBoxes_;
  std::vector<TSizeLabel*> sizeLabels_;
};

}  // namespace ui
