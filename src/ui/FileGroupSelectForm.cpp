/*
 * Runs the wizard page on which the user picks the components to install and sees what they need
 * on each drive. The installer's tree of file containers is the data: BuildTree hangs a pointer to
 * each container on a tree node, and the tick boxes, sizes, directory and description are read
 * back from there. The tick boxes and size labels are separate controls beside the tree, which
 * RefreshColumns lines up with the rows now in view. A user's change is written to the container
 * first, and the affected displays are then filled again from it. Two updating flags keep values
 * set by code from being taken for the user's edits.
 */
#include "ui/FileGroupSelectForm.h"

#include "base/WindowsApi.h"

#include <type_traits>

#include "base/ClassBuilder.h"
#include "base/FileStream.h"
#include "base/Format.h"
#include "base/Strings.h"
#include "base/Unicode.h"
#include "forms/Application.h"
#include "forms/Bitmap.h"
#include "forms/Edit.h"
#include "forms/Image.h"
#include "forms/ImageList.h"
#include "forms/Memo.h"
#include "forms/Panel.h"
#include "model/FileContainer.h"
#include "platform/DiskSpace.h"
#include "platform/Win32Error.h"
#include "ui/DialogManager.h"
#include "ui/DialogPictures.h"
#include "ui/InstallerAccess.h"
#include "ui/MainTranslator.h"
#include "ui/OpenFolderDialog.h"
#include "ui/PageSupport.h"
#include "ui/PictureRaster.h"
#include "ui/TranslateControls.h"
#include "ui/Translator.h"

namespace ui {

namespace {

// The drive table holds a drive per letter of the alphabet after A.
constexpr size_t kMaxDrives = 25;

// The constructor looks controls up by the names in this text, so a rename has to be made in both
// places. The group tree and the drive list are not in it: FormCreate builds them inside pnlGroups
// and pnlDriveSpace.
const char* const kLayout = R"(object FileGroupSelectForm: TFileGroupSelectForm
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Select components to install'
  ClientHeight = 422
  ClientWidth = 629
  Font.Color = 0
  Font.Height = -11
  Font.Name = 'Arial'
  Position = poScreenCenter
  Scaled = False
  object pnlBottom: TPanel
    Height = 52
    Align = alBottom
    BevelOuter = bvNone
    object Bevel1: TBevel
      Height = 9
      Align = alTop
      Shape = bsTopLine
    end
    object BackBtn: TTranslateBitBtn
      Left = 208
      Top = 15
      Width = 75
      Height = 33
      Caption = '< Previous'
      GLID = 4
    end
    object ProceedBtn: TTranslateBitBtn
      Left = 288
      Top = 15
      Width = 75
      Height = 33
      Caption = 'Next >'
      Default = True
      GLID = 5
    end
    object CancelBtn: TTranslateBitBtn
      Left = 368
      Top = 15
      Width = 89
      Height = 33
      Caption = 'Cancel'
      Cancel = True
      NumGlyphs = 2
      GLID = 6
    end
  end
  object pnlLeft: TPanel
    Width = 136
    Align = alLeft
    BevelOuter = bvNone
    object ThemeBitmap: TImage
      Align = alClient
      Center = True
    end
  end
  object pnlClient: TPanel
    Align = alClient
    BevelOuter = bvNone
    BorderWidth = 5
    object TopDescriptionLabel: TTranslateLabel
      Height = 28
      Align = alTop
      AutoSize = False
      Transparent = True
      WordWrap = True
      Caption = 'Select the components you want to install, clear the components you do not want to install. Double click on a group to see all of its subgroups.'
      GLID = 28
    end
    object pnlSpacer: TPanel
      Top = 28
      Height = 7
      Align = alTop
      BevelOuter = bvNone
    end
    object pnlGroups: TPanel
      Top = 35
      Height = 179
      Align = alTop
      BevelOuter = bvNone
      BorderStyle = bsSingle
      object pnlIncludeBack: TPanel
        Width = 20
        Align = alLeft
        BevelOuter = bvNone
        object pnlIncludeSpacer: TPanel
          Height = 16
          Align = alBottom
          BevelOuter = bvNone
          Visible = False
        end
        object pnlInclude: TPanel
          Align = alClient
          BevelOuter = bvNone
          Color = -16777211
          object pnIncludeRightDivider: TPanel
            Width = 3
            Align = alRight
            BevelOuter = bvNone
            Color = 0
          end
        end
      end
      object pnlSizeBack: TPanel
        Width = 93
        Align = alRight
        BevelOuter = bvNone
        object pnlSizeSpacer: TPanel
          Height = 16
          Align = alBottom
          BevelOuter = bvNone
          Visible = False
        end
        object pnlSize: TPanel
          Align = alClient
          BevelOuter = bvNone
          Color = -16777211
          object pnlSizeRightDivider: TPanel
            Width = 3
            Align = alRight
            BevelOuter = bvNone
            Color = 0
          end
        end
      end
    end
    object pnlDescLabel: TPanel
      Top = 214
      Height = 18
      Align = alTop
      BevelOuter = bvNone
      object GroupDescLabel: TTranslateLabel
        Align = alBottom
        Caption = 'Description'
        Visible = False
        GLID = 29
      end
    end
    object Panel7: TPanel
      Height = 42
      Align = alBottom
      BevelOuter = bvNone
      Visible = False
      object DirectoryGroupBox: TPanel
        Align = alClient
        Caption = 'Destination Directory'
        Alignment = taLeftJustify
        object DirectoryLabel: TEdit
          Left = 8
          Top = 13
          Width = 209
          Height = 22
        end
        object BrowseBtn: TTranslateBitBtn
          Left = 224
          Top = 12
          Width = 89
          Height = 25
          Caption = '&Browse...'
          GLID = 48
        end
      end
    end
    object pnlDriveSpace: TPanel
      Height = 45
      Align = alBottom
      BevelOuter = bvNone
      BorderWidth = 1
    end
    object pnlDescriptionMemo: TPanel
      Align = alClient
      BevelOuter = bvNone
      Visible = False
      object DescriptionMemo: TMemo
        Align = alClient
        ReadOnly = True
        Color = -16777201
      end
    end
  end
end
)";

const char* const kKilobytes = "\xD0\x9A";

// The picture for lack of room holds the cross alone, since the list shows it as a state image
// next to the ordinary drive picture.
std::vector<uint8_t> DrivePicture(bool lacking) {
  TRaster r(16, 16, vga::kFuchsia);
  if (lacking) {
    // A red cross over the drive: not enough room on it.
    for (int i = 0; i < 10; ++i) {
      // Two-pixel squares step along both diagonals: the first pass starts at x = 3 and x = 12,
      // the last ends with the two swapped.
      r.FillRect(3 + i, 3 + i, 5 + i, 5 + i, vga::kRed);
      r.FillRect(12 - i, 3 + i, 14 - i, 5 + i, vga::kRed);
    }
    return EncodeBmp16Colours(r);
  }
  r.FillRect(1, 5, 15, 12, vga::kSilver);
  r.FrameRect(1, 5, 15, 12, vga::kBlack);
  r.FillRect(2, 6, 14, 7, vga::kWhite);
  r.FillRect(10, 9, 13, 10, vga::kLime);
  return EncodeBmp16Colours(r);
}

void AddPicture(forms::TImageList& list, const std::vector<uint8_t>& bmp) {
  forms::TBitmap bitmap;
  bitmap.LoadFromData(bmp);
  // The mask is the fuchsia the pictures start from; its red and blue parts are equal, so it reads
  // the same in either byte order.
  list.AddMasked(bitmap, 0xFF00FF);
}

// Adds to the drive's row if there is one, else appends a row and asks for the free space, so that
// is looked up once per drive in a count. The letter must already be upper case, or one drive
// could get two rows. A count of zero bytes still makes a row.
void AddDriveSpace(std::vector<TDriveInfoItem>& drives, char letter, int64_t bytes) {
  for (TDriveInfoItem& drive : drives) {
    if (drive.letter[0] == letter) {
      drive.required += bytes;
      return;
    }
  }
  // When the table is full, a further drive is left out without an error.
  if (drives.size() >= kMaxDrives) return;
  // 64 is one below 'A', so 'A' becomes drive 1 and 'C' becomes drive 3.
  drives.push_back(TDriveInfoItem{std::string(1, letter), bytes, platform::DiskFree(letter - 64)});
}

// Turns the installer into the file container the page works on. A null pointer and a container of
// another class each throw, the second naming the control that was to be filled. The result refers
// to the same object.
model::TFileContainer& RequireFileContainer(model::TInstallContainer* installer, const std::string& name) {
  if (installer == nullptr) {
    throw IEFileGroupSelectForm("Cannot show the install file groups dialog for blank container property");
  }
  auto* container = dynamic_cast<model::TFileContainer*>(installer);
  if (container == nullptr) throw IEFileGroupSelectForm("Container is not a TFileContainer for %s", {name});
  return *container;
}

}  // namespace

// Tells whether a group would be installed under its current install type. An excluded group never
// is. Under itAlways and itCustom the Include flag alone decides; under another type the group
// must also list that type or itAlways.
bool IsGroupSelected(const model::TFileContainer& group) {
  using model::TInstallType;
  const TInstallType current = group.CurrentInstallType();
  if (!group.Include()) return false;
  if (current == TInstallType::itAlways || current == TInstallType::itCustom) return true;
  // This comes after the test for itAlways and itCustom, so those two pass whatever their number;
  // other types above 7 select nothing.
  if (static_cast<int>(current) > 7) return false;
  return group.InstallTypes().Contains(TInstallType::itAlways) || group.InstallTypes().Contains(current);
}

// Walks the container and its subgroups and sums the bytes per drive. If the root needs 1000 bytes
// on C: and a selected subgroup 500 more there, the row for C: ends at 1500.
void CollectDriveSpace(model::TFileContainer& container, std::vector<TDriveInfoItem>& drives) {
  const std::string path = container.GetDestinationPath();
  const bool selected = IsGroupSelected(container);
  // The test for an empty path must come first, as path[0] is read next. Paths that begin with a
  // backslash, such as network paths, have no drive letter and are not counted.
  if (!path.empty() && path[0] != '\\') {
    // Drives are told apart by their upper-case letter.
    const char letter = path[0] >= 'a' && path[0] <= 'z' ? static_cast<char>(path[0] - 'a' + 'A') : path[0];
    // An unselected group adds zero, so its drive is still listed.
    AddDriveSpace(drives, letter, selected ? container.DirectSize(false) : 0);
  }
  // Leaving out a group leaves out its whole branch, even subgroups that are ticked themselves.
  if (!selected) return;
  for (int i = 0; i < container.FileContainerCount(); ++i)
    CollectDriveSpace(*container.FileContainers(i), drives);
}

std::string KilobyteText(int64_t bytes) {
  return base::Format("%0.0n", {(static_cast<double>(bytes) + 1023) / 1024}) + " " + kKilobytes +
         MainTranslateText("Bytes");
}

// The selection stays visible when the focus moves elsewhere, because the directory and
// description shown belong to the selected group.
TGroupTreeView::TGroupTreeView(base::TComponent* owner) : TTreeView(owner) {
  SetBorderStyle(forms::TBorderStyle::bsNone);
  SetHideSelection(false);
  SetReadOnly(true);
  SetAlign(forms::TAlign::alClient);
}

model::TFileContainer* TGroupTreeView::NodeGroup(const forms::TTreeNode* node) const {
  // The cast is unchecked and relies on BuildTree storing a TFileContainer pointer in each node. A
  // null node gives null, which lets SelectedGroup work with nothing selected.
  return node == nullptr ? nullptr : static_cast<model::TFileContainer*>(node->Data());
}

model::TFileContainer* TGroupTreeView::SelectedGroup() const {
  return NodeGroup(Selected());
}

TIncludeCheckBox::TIncludeCheckBox(base::TComponent* owner, TFileGroupSelectForm& form)
    : TCheckBox(owner), form_(form) {
  // Clicks raised while RefreshColumns sets the tick are ignored. Otherwise they would write
  // Include back and start another refresh inside the running one.
  OnClick = [this](base::TPersistent*) {
    if (!updating_) form_.IncludeClicked(*this);
  };
}

TDriveSpaceListView::TDriveSpaceListView(base::TComponent* owner) : TListView(owner) {
  SetAlign(forms::TAlign::alClient);
  SetViewStyle(forms::TViewStyle::vsReport);
  SetColumnClick(false);
  SetReadOnly(true);
  // The first column has no heading and holds the drive letter; the other two follow the order of
  // the sub-items set in FillDriveSpace.
  AddColumn("", 50);
  AddColumn(MainTranslateText("Space Required:"), 120);
  AddColumn(MainTranslateText("Space Available:"), 120);
}

TFileGroupSelectForm::TFileGroupSelectForm(base::TComponent* owner) : TBaseInstallForm(owner) {
  // The layout has to be loaded first, since the lookups below search the controls it creates.
  LoadLayout(kLayout);
  ThemeBitmap = LayoutControl<forms::TImage>("ThemeBitmap");
  BackBtn = LayoutControl<TTranslateBitBtn>("BackBtn");
  ProceedBtn = LayoutControl<TTranslateBitBtn>("ProceedBtn");
  CancelBtn = LayoutControl<TTranslateBitBtn>("CancelBtn");
  TopDescriptionLabel = LayoutControl<TTranslateLabel>("TopDescriptionLabel");
  pnlGroups = LayoutControl<forms::TPanel>("pnlGroups");
  pnlInclude = LayoutControl<forms::TPanel>("pnlInclude");
  pnIncludeRightDivider = LayoutControl<forms::TPanel>("pnIncludeRightDivider");
  pnlIncludeSpacer = LayoutControl<forms::TPanel>("pnlIncludeSpacer");
  pnlSize = LayoutControl<forms::TPanel>("pnlSize");
  pnlSizeRightDivider = LayoutControl<forms::TPanel>("pnlSizeRightDivider");
  pnlSizeSpacer = LayoutControl<forms::TPanel>("pnlSizeSpacer");
  GroupDescLabel = LayoutControl<TTranslateLabel>("GroupDescLabel");
  pnlDescriptionMemo = LayoutControl<forms::TPanel>("pnlDescriptionMemo");
  DescriptionMemo = LayoutControl<forms::TMemo>("DescriptionMemo");
  Panel7 = LayoutControl<forms::TPanel>("Panel7");
  DirectoryLabel = LayoutControl<forms::TEdit>("DirectoryLabel");
  BrowseBtn = LayoutControl<TTranslateBitBtn>("BrowseBtn");
  pnlDriveSpace = LayoutControl<forms::TPanel>("pnlDriveSpace");
  DescriptionMemo->SetScrollBars(forms::TScrollStyle::ssVertical);
  DirectoryLabel->SetCharCase(forms::TEditCharCase::ecLowerCase);
  // The glyph holds two images side by side, matching NumGlyphs = 2 in the layout.
  CancelBtn->Glyph().SetData(CancelGlyph());
  BackBtn->OnClick = [this](base::TPersistent*) { PreviousPage(); };
  ProceedBtn->OnClick = [this](base::TPersistent*) { NextPage(); };
  CancelBtn->OnClick = [this](base::TPersistent*) { CancelSetup(); };
  // The handler reads tree_, which exists only after FormCreate, so the text must not change
  // before that call.
  DirectoryLabel->OnChange = [this](base::TPersistent*) { DirectoryLabelChange(); };
  BrowseBtn->OnClick = [this](base::TPersistent*) { BrowseBtnClick(); };
  installer_ = CurrentInstallContainer();
  // Needs pnlGroups and pnlDriveSpace, the parents of the controls it creates, so it follows the
  // lookups.
  FormCreate();
  OnCreate = [this](base::TPersistent*) { TakeInstallerThemeBitmap(*ThemeBitmap); };
  SetDM(FindDialogManager(TManagerType::dmBeforeInstall));
  SetOrder(50);
  SetActiveControl(ProceedBtn);
}

TFileGroupSelectForm::~TFileGroupSelectForm() = default;

const base::TClassInfo& TFileGroupSelectForm::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TFileGroupSelectForm>("TFileGroupSelectForm", &TBaseInstallForm::StaticClassInfo())
          .Creatable()
          .Build();
  return info;
}

// Builds the controls that the layout leaves out. They are created with the form as owner, and
// nothing here deletes them.
void TFileGroupSelectForm::FormCreate() {
  ilDriveSpace = new forms::TImageList(this);
  ilDriveSpace->SetWidth(16);
  ilDriveSpace->SetHeight(16);
  // The order fixes the indexes FillDriveSpace uses: 0 is the drive, 1 the cross.
  AddPicture(*ilDriveSpace, DrivePicture(false));
  AddPicture(*ilDriveSpace, DrivePicture(true));

  tree_ = new TGroupTreeView(this);
  tree_->SetName("GroupTree");
  tree_->SetParent(pnlGroups);
  // Opening or closing a node moves the rows below it, so the tick boxes and sizes must be placed
  // again. The same handler serves for collapsing.
  tree_->OnExpanded = [this](base::TPersistent*, forms::TTreeNode*) {
    RefreshColumns();
    ShowScrollBarSpacers();
  };
  tree_->OnCollapsed = tree_->OnExpanded;
  // Arrow and paging keys lay the columns out again; any key refreshes the details while a node is
  // selected.
  tree_->OnKeyDown = [this](base::TPersistent*, WORD& key) {
    if (key == VK_PRIOR || key == VK_NEXT || key == VK_LEFT || key == VK_RIGHT || key == VK_UP ||
        key == VK_DOWN) {
      RefreshColumns();
    }
    if (tree_->Selected() != nullptr) UpdateGroupDetails();
  };
  tree_->OnVScroll = [this](base::TPersistent*) { RefreshColumns(); };
  tree_->OnClick = [this](base::TPersistent*) {
    if (tree_->Selected() != nullptr) UpdateGroupDetails();
  };

  driveList_ = new TDriveSpaceListView(this);
  driveList_->SetName("DriveList");
  driveList_->SetParent(pnlDriveSpace);
  // One list serves as both small and state images, so a row can show the drive and the cross
  // together.
  driveList_->SetSmallImages(ilDriveSpace);
  driveList_->SetStateImages(ilDriveSpace);
}

// The page is shown for just the two types under which IsGroupSelected goes by the tick alone.
// With no installer it is skipped, whereas BuildTree would throw.
bool TFileGroupSelectForm::SkipPage() {
  if (installer_ == nullptr) return true;
  const model::TInstallType type = installer_->CurrentInstallType();
  return type != model::TInstallType::itAlways && type != model::TInstallType::itCustom;
}

// Fills the page from the installer. The tree comes first, because the columns are laid out from
// its nodes and the details from its selection.
void TFileGroupSelectForm::UpdateControls() {
  BackBtn->SetVisible(!IsFirstPage());
  BuildTree(installer_);
  RefreshColumns();
  FillDriveSpace(*driveList_, installer_);
  UpdateGroupDetails();
  // The button gets the focus only when both it and the form are visible.
  if (ProceedBtn->Visible() && Visible()) ProceedBtn->SetFocus();
}

void TFileGroupSelectForm::BuildTree(model::TInstallContainer* installer) {
  // Checked before the old nodes are cleared, so a wrong container throws and leaves the tree as
  // it was.
  model::TFileContainer& root = RequireFileContainer(installer, tree_->Name());
  forms::TTreeNodes& nodes = tree_->Items();
  nodes.BeginUpdate();
  try {
    nodes.Clear();
    // A lambda cannot call itself by name, so it is passed to itself as self. It adds a group's
    // node before its subgroups, which gives the nodes their top-to-bottom order.
    auto add = [&](auto& self, forms::TTreeNode* parent,
                   model::TFileContainer& container) -> forms::TTreeNode* {
      // The node keeps a bare pointer, so the container has to live as long as the node does.
      forms::TTreeNode* node = nodes.AddChild(parent, MainTranslateText(container.GroupName()), &container);
      for (int i = 0; i < container.FileContainerCount(); ++i) self(self, node, *container.FileContainers(i));
      return node;
    };
    forms::TTreeNode* top = add(add, nullptr, root);
    tree_->SetSelected(top);
    // False opens just the top node, so the first level of groups shows and deeper ones stay
    // closed.
    top->Expand(false);
  } catch (...) {
    // EndUpdate must match BeginUpdate on this path too, or the tree would stay frozen after an
    // error.
    nodes.EndUpdate();
    throw;
  }
  nodes.EndUpdate();
  ShowScrollBarSpacers();
  tree_->SetSelected(nodes.FirstNode());
}

template <class C>
C* TFileGroupSelectForm::ColumnControl(std::vector<C*>& column, forms::TPanel& panel, size_t index) {
  // Grows the column until the index exists and then reuses its controls. With two controls and
  // index 3, two more are created and the last is returned. Controls are never removed here;
  // RefreshColumns hides the spare ones.
  while (column.size() <= index) {
    C* control;
    // The tick box also needs the form, which it tells about clicks, so its constructor takes
    // another argument.
    if constexpr (std::is_same_v<C, TIncludeCheckBox>) {
      control = new TIncludeCheckBox(this, *this);
    } else {
      control = new C(this);
    }
    control->SetParent(&panel);
    column.push_back(control);
  }
  return column[index];
}

void TFileGroupSelectForm::RefreshColumns() {
  // Rows have places only once the tree's window holds its items.
  tree_->HandleNeeded();
  // Counts the rows that have controls so far. It is also the index of the next box and label,
  // which keeps the two columns in step.
  size_t used = 0;
  const int treeHeight = tree_->ClientHeight();
  const forms::TTreeNodes& nodes = tree_->Items();
  for (int i = 0; i < nodes.Count(); ++i) {
    forms::TTreeNode* node = nodes.Item(i);
    // Nodes inside a closed group have no row.
    if (!node->IsVisible()) continue;
    const forms::TRect row = node->DisplayRect(false);
    // A row that starts above the top edge gets no controls. The nodes come in order from top to
    // bottom, so the first row past the lower edge ends the search.
    if (row.Top < 0) continue;
    if (row.Top > treeHeight) break;
    model::TFileContainer* group = tree_->NodeGroup(node);

    TIncludeCheckBox* box = ColumnControl(includeBoxes_, *pnlInclude, used);
    box->SetFileContainer(group);
    box->SetBounds(3, row.Top, pnlInclude->Width() - pnIncludeRightDivider->Width() - 3, row.Height());
    // The flag surrounds the change so that the box's OnClick does not treat it as a click by the
    // user.
    box->SetUpdating(true);
    box->SetChecked(IsGroupSelected(*group));
    box->SetUpdating(false);
    // A group without a choice still shows its tick, but the user cannot change it.
    box->SetEnabled(group->AllowChoice());
    box->Show();

    TSizeLabel* size = ColumnControl(sizeLabels_, *pnlSize, used);
    size->SetFileContainer(group);
    size->SetAutoSize(false);
    size->SetAlignment(forms::TAlignment::taRightJustify);
    size->SetBounds(1, row.Top, pnlSize->Width() - pnlSizeRightDivider->Width() - 3, row.Height());
    // This is the size of the group with its subgroups, while the drive totals add up each group's
    // direct size.
    size->SetCaption(KilobyteText(group->SubtreeSize(false)));
    size->Show();
    ++used;
  }
  // Hides controls left from a longer view: after ten rows and now six, indexes 6 to 9 disappear.
  for (size_t i = used; i < includeBoxes_.size(); ++i) includeBoxes_[i]->Hide();
  for (size_t i = used; i < sizeLabels_.size(); ++i) sizeLabels_[i]->Hide();
}

// The tick is stored before anything is refreshed, as the sizes, details and drive totals are all
// read from the containers.
void TFileGroupSelectForm::IncludeClicked(TIncludeCheckBox& box) {
  if (box.FileContainer() == nullptr) return;
  box.FileContainer()->SetInclude(box.Checked());
  RefreshColumns();
  UpdateGroupDetails();
  FillDriveSpace(*driveList_, installer_);
}

// Keeps the tree's horizontal scroll bar showing and gives both side columns a spacer of the same
// height, so their visible area ends where the tree's rows end. The height comes from the system
// and replaces the 16 in the layout.
void TFileGroupSelectForm::ShowScrollBarSpacers() {
  tree_->ShowHorizontalScrollBar();
  const int height = GetSystemMetrics(SM_CYHSCROLL);
  pnlIncludeSpacer->SetHeight(height);
  pnlSizeSpacer->SetHeight(height);
  pnlIncludeSpacer->Show();
  pnlSizeSpacer->Show();
}

void TFileGroupSelectForm::UpdateGroupDetails() {
  model::TFileContainer* group = tree_->SelectedGroup();
  if (group == nullptr) return;
  // Setting the text below can raise DirectoryLabelChange. Without the flag, merely selecting a
  // group would overwrite its directory settings with the path being shown.
  updating_ = true;
  try {
    DirectoryLabel->SetText(group->GetDestinationPath());
    BrowseBtn->SetEnabled(group->AllowChangeDir());
    const base::TStringList& description = group->Description();
    const bool hasLines = description.Count() > 0;
    // A group without a description hides the memo, its panel and its heading; the old text may
    // remain in the hidden memo.
    pnlDescriptionMemo->SetVisible(hasLines);
    DescriptionMemo->SetVisible(hasLines);
    GroupDescLabel->SetVisible(hasLines);
    if (hasLines) {
      // Without a translator the description is shown as it stands.
      if (TTranslator* translator = MainTranslator()) {
        translator->TranslateLines(TVornLanguage::vlEnglish, description, DescriptionMemo->Lines());
      } else {
        DescriptionMemo->Lines().Assign(description);
      }
    }
    // Waiting messages are handled here, so other handlers of the form can run before this method
    // returns.
    forms::Application().ProcessMessages();
    tree_->Repaint();
  } catch (...) {
    // If the flag stayed set after an error, text typed into the directory box would be ignored.
    updating_ = false;
    throw;
  }
  updating_ = false;
}

void TFileGroupSelectForm::FillDriveSpace(TDriveSpaceListView& list, model::TInstallContainer* installer) {
  // Checked before BeginUpdate, so a throw here leaves no update open.
  model::TFileContainer& root = RequireFileContainer(installer, list.Name());
  list.BeginUpdate();
  std::vector<TDriveInfoItem> drives;
  try {
    list.ClearItems();
    CollectDriveSpace(root, drives);
    for (const TDriveInfoItem& drive : drives) {
      forms::TListItem* item = list.AddItem(drive.letter);
      item->SetSubItems({KilobyteText(drive.required), KilobyteText(drive.available)});
      item->SetImageIndex(0);
      // -1 shows no state image and 1 shows the cross. Room that exactly equals the need counts as
      // too little: 1000 free for 1000 required gets the cross.
      item->SetStateIndex(drive.available > drive.required ? -1 : 1);
    }
  } catch (...) {
    list.EndUpdate();
    throw;
  }
  list.EndUpdate();
  const int items = list.ItemCount();
  // Each row takes 18 pixels above a base of 25: one drive gives 43 and two give 61, where the
  // height stops growing.
  pnlDriveSpace->SetHeight(items > 2 ? 61 : 18 * items + 25);
}

void TFileGroupSelectForm::DirectoryLabelChange() {
  model::TFileContainer* group = tree_->SelectedGroup();
  // Stores just the user's own typing; text set by UpdateGroupDetails arrives with updating_ on
  // and is dropped.
  if (updating_ || group == nullptr) return;
  group->SetDestDirType(nullptr);
  group->SetDestDir(DirectoryLabel->Text());
}

void TFileGroupSelectForm::BrowseBtnClick() {
  model::TFileContainer* group = tree_->SelectedGroup();
  if (group == nullptr) return;
  TOpenFolderDialog browser;
  const std::string destination = group->GetDestinationPath();
  const bool blank = base::Trim(destination).empty();
  // The browser opens on the destination, so it has to exist while it is open; a group without
  // a destination opens the browser on nothing in particular.
  const bool made = !blank && !base::DirectoryExists(destination);
  if (made && !base::ForceDirectories(destination)) {
    platform::RaiseLastWin32Error("Cannot create the directory \"" + destination + "\"");
  }
  auto removeMade = [&] {
    // RemoveDirectoryW removes an empty directory only, so the folder stays if something was put
    // into it meanwhile. A folder that existed before is not touched.
    if (made) RemoveDirectoryW(base::Widen(destination).c_str());
  };
  browser.SetFolder(destination);
  try {
    if (browser.Execute()) {
      // Reached only when a folder was chosen; cancelling leaves the group's destination as it
      // was. The type is cleared before the directory is set, as for typed text.
      group->SetDestDirType(nullptr);
      group->SetDestDir(base::RemoveBackslash(browser.Folder()));
    }
  } catch (...) {
    // The folder made for browsing has to go on this path as well, or a failed dialog would leave
    // it on the disk.
    removeMade();
    throw;
  }
  removeMade();
  // A new destination can lie on another drive, so the drive totals are counted again along with
  // the details.
  UpdateGroupDetails();
  FillDriveSpace(*driveList_, installer_);
}

}  // namespace ui
