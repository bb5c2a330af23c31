/*
 * Runs the shell's folder dialog and extends it while it is open. Execute repeats ShowOnce until a
 * showing ends without a folder having been created; the shell calls back into BrowseCallback,
 * which sets the dialog up, subclasses it with DialogProc and follows the tree's selection.
 * Selection changes and typing both end in currentPath_, and the flags selecting_, updating_ and
 * mirroring_ keep each from triggering the other. Handlers run through Guarded, which stores an
 * exception in failure_ until ShowOnce can rethrow it.
 */
#include "ui/OpenFolderDialog.h"

#include "base/WindowsApi.h"
// After windows.h, which they need.
#include <shlobj.h>

#include <cwctype>
#include <utility>
#include <vector>

#include "base/FileStream.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "base/Unicode.h"
#include "forms/MessageDialogs.h"
#include "platform/OleSession.h"
#include "platform/Win32Error.h"
#include "ui/FolderDialogTexts.h"

namespace ui {

namespace {

constexpr wchar_t kDialogProperty[] = L"TarvenicOpenFolderDialog";
constexpr INT_PTR kCreateButtonId = 0x5F01;
constexpr INT_PTR kPathEditId = 0x5F02;
// Where the added controls go when the dialog's own controls are not found.
constexpr RECT kFallbackBounds{20, 230, 140, 253};

// Creates directory with its missing parents.
void CreateFolder(const std::string& directory) {
  // A blank path counts as a failure without reaching ForceDirectories. Where the last error is
  // zero, ERROR_PATH_NOT_FOUND takes its place, so the exception never carries the success code.
  if (!base::Trim(directory).empty() && base::ForceDirectories(directory)) return;
  const DWORD error = GetLastError();
  throw platform::EWin32Error("Cannot create the directory \"" + directory + "\"",
                              error != ERROR_SUCCESS ? error : ERROR_PATH_NOT_FOUND);
}

// Gives an empty string for a null item and for one without a file-system path. The item stays the
// caller's to free.
std::string PathOfItem(LPCITEMIDLIST item) {
  wchar_t path[MAX_PATH] = {};
  if (item == nullptr || !SHGetPathFromIDListW(item, path)) return {};
  return base::Narrow(path);
}

// Only the window's class name is upper-cased, so prefix must be in capitals: SysTreeView32
// matches SYSTREE. A name shorter than the prefix fails at its terminating zero.
bool ClassStartsWith(HWND window, const wchar_t* prefix) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  for (size_t i = 0; prefix[i] != L'\0'; ++i) {
    if (std::towupper(name[i]) != prefix[i]) return false;
  }
  return true;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(child);
  return TRUE;
}

// Every child window of window (theirs included), in the order the system lists them.
std::vector<HWND> ChildWindows(HWND window) {
  std::vector<HWND> windows;
  EnumChildWindows(window, &CollectChild, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

RECT RectInDialog(HWND control, HWND dialog) {
  RECT rect{};
  GetWindowRect(control, &rect);
  // The rectangle is converted as two points, its top left and bottom right corners; a null source
  // window means screen coordinates.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

HWND CreateChild(HWND dialog, const wchar_t* className, const std::string& text, DWORD style, DWORD exStyle,
                 const RECT& bounds, INT_PTR id) {
  HWND window =
      CreateWindowExW(exStyle, className, base::Widen(text).c_str(), WS_CHILD | WS_VISIBLE | style,
                      bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, dialog,
                      reinterpret_cast<HMENU>(id), GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) platform::RaiseLastWin32Error("Cannot add a control to the folder dialog");
  // The control takes over the dialog's own font; without this it would be drawn in the system
  // font.
  SendMessageW(window, WM_SETFONT, static_cast<WPARAM>(SendMessageW(dialog, WM_GETFONT, 0, 0)), FALSE);
  return window;
}

}  // namespace

TOFDCreateButton::TOFDCreateButton(TOpenFolderDialog& owner, HWND dialog, const RECT& bounds,
                                   const std::string& caption)
    : owner_(owner),
      handle_(
          CreateChild(dialog, L"BUTTON", caption, WS_TABSTOP | BS_PUSHBUTTON, 0, bounds, kCreateButtonId)) {}

TOFDPathEdit::TOFDPathEdit(TOpenFolderDialog& owner, HWND dialog, const RECT& bounds)
    : owner_(owner),
      handle_(CreateChild(dialog, L"EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, bounds,
                          kPathEditId)) {}

std::string TOFDPathEdit::Text() const {
  // The extra character is for the terminating zero, which the returned count leaves out: for five
  // characters the buffer has six and is cut back to five.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(handle_)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(handle_, text.data(), static_cast<int>(text.size()))));
  return base::Narrow(text);
}

void TOFDPathEdit::SetText(const std::string& text) {
  SetWindowTextW(handle_, base::Widen(text).c_str());
}

std::string NearestExistingFolder(const std::string& path) {
  std::string candidate = path;
  // Each pass cuts the last backslash and what follows, so the loop ends. With only C:\a present,
  // C:\a\b becomes C:\a and is returned; C:\x can shrink to the bare drive C:, which SelectFolder
  // allows for.
  for (;;) {
    if (base::Trim(candidate).empty()) return {};
    if (base::DirectoryExists(candidate)) return candidate;
    const size_t backslash = candidate.rfind('\\');
    if (backslash == std::string::npos) return {};
    candidate.resize(backslash);
  }
}

TOpenFolderDialog::TOpenFolderDialog(base::TComponent* owner) : TComponent(owner) {}

TOpenFolderDialog::~TOpenFolderDialog() = default;

bool TOpenFolderDialog::Execute() {
  platform::TOleSession ole;
  // Each folder created from the dialog closes it; it opens again on the new folder.
  for (;;) {
    const bool chosen = ShowOnce();
    // A created folder outweighs the dialog's result: the OK click that closed the dialog is no
    // choice by the user, so the new folder becomes the start of the next showing.
    if (!created_) return chosen;
    folder_ = currentPath_;
  }
}

bool TOpenFolderDialog::ShowOnce() {
  // Execute may call this several times, so nothing of an earlier dialog window, above all its
  // handles, may remain.
  created_ = false;
  createButton_.reset();
  pathEdit_.reset();
  dialog_ = okButton_ = cancelButton_ = tree_ = nullptr;
  failure_ = nullptr;

  const std::wstring title = base::Widen(TOFDResourceStrings::BrowseTitle());
  wchar_t displayName[MAX_PATH] = {};
  BROWSEINFOW info{};
  info.hwndOwner = GetActiveWindow();
  info.pidlRoot = nullptr;
  info.pszDisplayName = displayName;
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  info.lpfn = &TOpenFolderDialog::BrowseCallback;
  // The shell hands this pointer back as the data argument of BrowseCallback.
  info.lParam = reinterpret_cast<LPARAM>(this);
  LPITEMIDLIST item = SHBrowseForFolderW(&info);

  // The added controls went with the dialog window.
  createButton_.reset();
  pathEdit_.reset();
  dialog_ = okButton_ = cancelButton_ = tree_ = nullptr;
  // The path has to be read before the item, which the caller of SHBrowseForFolderW owns, is
  // freed.
  const std::string chosenPath = PathOfItem(item);
  if (item != nullptr) CoTaskMemFree(item);
  // Rethrown only after the item is freed, and cleared at the same time so that a later showing
  // starts without it. A failure goes before the check for a cancelled dialog, because Guarded
  // ends the dialog by cancelling it.
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  if (item == nullptr) return false;
  if (showPathEdit_) {
    // What the edit shows may be a path the user typed that does not exist yet.
    CreateFolder(currentPath_);
    folder_ = currentPath_;
  } else {
    folder_ = chosenPath;
  }
  return true;
}

// Handlers run inside calls made by the system, and an exception must not unwind through those.
// The first one is kept, and the cancel command is posted, not sent, so the current message is
// finished before the dialog closes.
template <class F>
void TOpenFolderDialog::Guarded(F handler) {
  try {
    handler();
  } catch (...) {
    if (!failure_) failure_ = std::current_exception();
    if (dialog_ != nullptr) PostMessageW(dialog_, WM_COMMAND, IDCANCEL, 0);
  }
}

int CALLBACK TOpenFolderDialog::BrowseCallback(HWND window, UINT message, LPARAM lParam, LPARAM data) {
  auto* self = reinterpret_cast<TOpenFolderDialog*>(data);
  if (message == BFFM_INITIALIZED) {
    self->dialog_ = window;
    self->Guarded([&] { self->DialogInitialized(window); });
  } else if (message == BFFM_SELCHANGED) {
    self->Guarded([&] { self->SelectionChanged(PathOfItem(reinterpret_cast<LPCITEMIDLIST>(lParam))); });
  }
  return 0;
}

LRESULT CALLBACK TOpenFolderDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<TOpenFolderDialog*>(GetPropW(window, kDialogProperty));
  const WNDPROC systemProc = self->dialogProc_;
  // This is the last message a window gets. The system's procedure and the property are put back
  // in order first; systemProc was copied beforehand and still handles the message.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProc));
    RemovePropW(window, kDialogProperty);
    return CallWindowProcW(systemProc, window, message, wParam, lParam);
  }
  // Notifications from controls carry the control's handle in lParam. The cancel command that
  // Guarded posts has zero there and goes straight to the system's procedure.
  if (message == WM_COMMAND && lParam != 0) {
    const HWND control = reinterpret_cast<HWND>(lParam);
    if (self->createButton_ && control == self->createButton_->Handle() && HIWORD(wParam) == BN_CLICKED) {
      const LRESULT result = CallWindowProcW(systemProc, window, message, wParam, lParam);
      self->Guarded([self] { self->CreateButtonClicked(); });
      return result;
    }
    if (self->pathEdit_ && control == self->pathEdit_->Handle() && HIWORD(wParam) == EN_CHANGE) {
      self->Guarded([self] { self->PathEditChanged(); });
    }
  }
  return CallWindowProcW(systemProc, window, message, wParam, lParam);
}

void TOpenFolderDialog::DialogInitialized(HWND dialog) {
  dialog_ = dialog;
  // The property must be set before the procedure is replaced, since DialogProc finds its object
  // through it on every message.
  SetPropW(dialog, kDialogProperty, this);
  dialogProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TOpenFolderDialog::DialogProc)));
  // The system's controls are looked up before any are added, so the create button can't be taken
  // for OK or Cancel. The folder is selected last, when the added controls are there to follow the
  // selection.
  FindControls();
  if (showCreateButton_) AddCreateButton();
  if (showPathEdit_) AddPathEdit();
  if (tree_ != nullptr) {
    // Keeps the selected folder marked in the tree while the focus is in the path edit.
    SetWindowLongPtrW(tree_, GWL_STYLE, GetWindowLongPtrW(tree_, GWL_STYLE) | TVS_SHOWSELALWAYS);
  }
  SelectFolder();
}

void TOpenFolderDialog::FindControls() {
  int buttons = 0;
  for (HWND child : ChildWindows(dialog_)) {
    // Controls are told apart by window class; the first two buttons listed are taken as OK and
    // Cancel, and later ones are ignored.
    if (ClassStartsWith(child, L"SYSTREE")) {
      tree_ = child;
      treeRect_ = RectInDialog(child, dialog_);
    } else if (ClassStartsWith(child, L"BUTTON") && buttons < 2) {
      (buttons == 0 ? okButton_ : cancelButton_) = child;
      (buttons == 0 ? okRect_ : cancelRect_) = RectInDialog(child, dialog_);
      ++buttons;
    }
  }
}

void TOpenFolderDialog::AddCreateButton() {
  RECT bounds = kFallbackBounds;
  if (okButton_ != nullptr && cancelButton_ != nullptr) {
    // A button's step to the left of OK, a row above it.
    bounds.top = okRect_.top - 22;
    bounds.bottom = okRect_.bottom - 22;
    // The step is the distance between the left edges of OK and Cancel. With OK from 150 to 225
    // and Cancel starting at 231, it is 81 and the new button ends at 144.
    bounds.right = okRect_.right - (cancelRect_.left - okRect_.left);
    if (tree_ != nullptr) bounds.left = treeRect_.left;
  }
  createButton_ =
      std::make_unique<TOFDCreateButton>(*this, dialog_, bounds, TOFDResourceStrings::CreateFolderCaption());
}

void TOpenFolderDialog::AddPathEdit() {
  RECT bounds = kFallbackBounds;
  if (tree_ != nullptr) {
    // The tree gives up 60 pixels for the edit: a bottom of 300 becomes 240, and the edit, 23 high
    // like the fallback bounds, runs from 255 to 278. treeRect_ is changed too, as the edit's
    // place is computed from it.
    treeRect_.bottom -= 60;
    MoveWindow(tree_, treeRect_.left, treeRect_.top, treeRect_.right - treeRect_.left,
               treeRect_.bottom - treeRect_.top, FALSE);
    if (okButton_ != nullptr) {
      const int height = bounds.bottom - bounds.top;
      bounds = RECT{treeRect_.left, treeRect_.bottom + 15, treeRect_.right, treeRect_.bottom + 15 + height};
    }
  }
  pathEdit_ = std::make_unique<TOFDPathEdit>(*this, dialog_, bounds);
}

void TOpenFolderDialog::SelectFolder() {
  if (dialog_ == nullptr || folder_.empty()) return;
  // Makes PathEditChanged ignore the texts that this selection puts into the edit.
  selecting_ = true;
  const std::string nearest = NearestExistingFolder(folder_);
  // A bare drive ("C:") is selected as its root.
  SelectPath(nearest.size() > 3 ? base::RemoveBackslash(nearest) : base::AddBackslash(nearest));
  selecting_ = false;
}

// Wine's dialog ignores the first request to select a folder below the drives' level (it reports no
// selection change); a second request selects it.
void TOpenFolderDialog::SelectPath(const std::string& path) {
  const std::wstring wide = base::Widen(path);
  for (int attempt = 0; attempt < 2; ++attempt) {
    selectionReported_ = false;
    // TRUE says that lParam is a path and not an item list. The dialog reports the change through
    // SelectionChanged, which sets the flag and currentPath_ that are tested next.
    SendMessageW(dialog_, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
    if (selectionReported_ &&
        base::SameTextAscii(base::RemoveBackslash(currentPath_), base::RemoveBackslash(path)))
      break;
  }
}

void TOpenFolderDialog::SelectionChanged(const std::string& path) {
  selectionReported_ = true;
  currentPath_ = path;
  // While the user types, the edit is left alone, or the selection would overwrite the typed text.
  // Otherwise mirroring_ covers SetText, because setting the text sends EN_CHANGE at once and
  // would lead back into PathEditChanged.
  if (pathEdit_ && !updating_) {
    mirroring_ = true;
    pathEdit_->SetText(currentPath_);
    mirroring_ = false;
  }
  // The dialog disables OK on items that are not folders; nothing can be created in them.
  if (okButton_ != nullptr && createButton_) {
    ShowWindow(createButton_->Handle(), IsWindowEnabled(okButton_) ? SW_SHOW : SW_HIDE);
  }
}

// The edit follows what the user changes in it (typed or pasted), not the texts the dialog itself
// puts there.
void TOpenFolderDialog::PathEditChanged() {
  if (mirroring_ || selecting_) return;
  updating_ = true;
  const std::string typed = pathEdit_->Text();
  SelectPath(typed);
  // SelectPath may have changed currentPath_ through SelectionChanged, so the typed text is put
  // back. A path such as C:\Data\New that does not exist yet thus stays the one OK or the create
  // button creates.
  currentPath_ = typed;
  updating_ = false;
}

void TOpenFolderDialog::CreateButtonClicked() {
  // A typed path that does not exist yet is the folder to create; otherwise ask for a name inside
  // the selected folder.
  if (!pathEdit_ || base::DirectoryExists(pathEdit_->Text())) {
    std::string name;
    // Cancelling the prompt or leaving the name blank keeps the dialog open with nothing created.
    if (!forms::InputQuery(TOFDResourceStrings::CreateFolderCaption(), TOFDResourceStrings::NewFolderPrompt(),
                           name) ||
        base::Trim(name).empty()) {
      return;
    }
    currentPath_ = base::AddBackslash(currentPath_) + name;
  }
  CreateFolder(currentPath_);
  // Set only after CreateFolder succeeded; if it throws, Execute passes the error on and does not
  // reopen the dialog.
  created_ = true;
  // Posted, so this handler returns before the dialog closes; Execute then sees created_.
  if (okButton_ != nullptr) PostMessageW(okButton_, BM_CLICK, 0, 0);
}

}  // namespace ui
