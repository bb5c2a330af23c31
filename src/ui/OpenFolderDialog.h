#pragma once

#include "base/WindowsApi.h"

#include <exception>
#include <memory>
#include <string>

#include "base/Component.h"

namespace ui {

class TOpenFolderDialog;

// The create-folder button the browser adds to the system's folder dialog while it is open.
class TOFDCreateButton {
 public:
  TOFDCreateButton(TOpenFolderDialog& owner, HWND dialog, const RECT& bounds, const std::string& caption);
  HWND Handle() const { return handle_; }
  TOpenFolderDialog& Owner() const { return owner_; }

 private:
  TOpenFolderDialog& owner_;
  HWND handle_;
};

// The edit field the browser adds to the system's folder dialog, in which a path can be typed.
class TOFDPathEdit {
 public:
  TOFDPathEdit(TOpenFolderDialog& owner, HWND dialog, const RECT& bounds);
  HWND Handle() const { return handle_; }
  TOpenFolderDialog& Owner() const { return owner_; }
  std::string Text() const;
  void SetText(const std::string& text);

 private:
  TOpenFolderDialog& owner_;
  HWND handle_;
};

// Lets the user pick a directory with the shell's folder dialog, opened on Folder (or the nearest
// folder of it that exists). While the dialog is open it can offer a button that creates a folder
// (the dialog then opens again on the new folder) and an edit field for typing a path, which is
// created when the user presses OK.
class TOpenFolderDialog : public base::TComponent {
 public:
  explicit TOpenFolderDialog(base::TComponent* owner = nullptr);
  ~TOpenFolderDialog() override;

  // True when the user chose a folder, which is then in Folder. Errors creating a directory pass
  // to the caller.
  bool Execute();

  const std::string& Folder() const { return folder_; }
  void SetFolder(const std::string& folder) { folder_ = folder; }
  bool ShowCreateButton() const { return showCreateButton_; }
  void SetShowCreateButton(bool show) { showCreateButton_ = show; }
  bool ShowPathEdit() const { return showPathEdit_; }
  void SetShowPathEdit(bool show) { showPathEdit_ = show; }

 private:
  static int CALLBACK BrowseCallback(HWND window, UINT message, LPARAM lParam, LPARAM data);
  static LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  bool ShowOnce();
  void DialogInitialized(HWND dialog);
  // path: the file-system path of the newly selected item, empty for other items.
  void SelectionChanged(const std::string& path);
  void FindControls();
  void AddCreateButton();
  void AddPathEdit();
  void SelectFolder();
  void SelectPath(const std::string& path);
  void CreateButtonClicked();
  void PathEditChanged();
  // Runs a handler of the added controls; an error ends the dialog and is raised by Execute.
  template <class F>
  void Guarded(F handler);

  std::unique_ptr<TOFDCreateButton> createButton_;
  std::unique_ptr<TOFDPathEdit> pathEdit_;
  std::string currentPath_;
  bool created_ = false;
  bool selecting_ = false;
  std::string folder_;
  bool showCreateButton_ = true;
  bool showPathEdit_ = true;
  bool updating_ = false;
  // Set while the edit shows the tree's selection, which is no typing of the user's.
  bool mirroring_ = false;
  // Set by each selection change the dialog reports.
  bool selectionReported_ = false;
  HWND dialog_ = nullptr;
  HWND okButton_ = nullptr;
  HWND cancelButton_ = nullptr;
  HWND tree_ = nullptr;
  RECT okRect_{};
  RECT cancelRect_{};
  RECT treeRect_{};
  WNDPROC dialogProc_ = nullptr;
  std::exception_ptr failure_;
};

// The folder path itself when it exists, else its nearest existing parent; empty when no part of
// it exists (or it is blank).
std::string NearestExistingFolder(const std::string& path);

}  // namespace ui
