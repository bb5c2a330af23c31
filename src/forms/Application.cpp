/*
 * Runs the program's message loop and gathers the errors that arise in it. Each message taken from
 * the queue is offered to the form it belongs to as a dialog key, then to Windows' dialog
 * handling, and only then dispatched. Exceptions raised meanwhile are kept as pending and reported
 * once the message is done, through HandleException. Initialize must run before long work relies
 * on the process messages hook, and forms are adopted before Run so that there is a main form to
 * show.
 */
#include "forms/Application.h"

#include <commctrl.h>

#include "base/Exceptions.h"
#include "base/MessageLoopHook.h"
#include "base/Unicode.h"
#include "forms/CommonControlsLibrary.h"
#include "forms/Form.h"
#include "forms/MessageDialogs.h"
#include "forms/WindowProc.h"

namespace forms {

namespace {
// Takes the program's file name without directory and last extension: C:\Setup\install.exe gives
// "install", and setup.v2.exe gives "setup.v2".
std::string ProgramTitle() {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring name(path, length);
  const size_t slash = name.find_last_of(L"\\/");
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  const size_t dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos) name.erase(dot);
  return base::Narrow(name);
}

// The top-level form a message is for, when it is ours.
TForm* FormOfMessage(const MSG& message) {
  if (message.hwnd == nullptr) return nullptr;
  return dynamic_cast<TForm*>(FindControl(GetAncestor(message.hwnd, GA_ROOT)));
}

// Asks the control itself whether it wants this key; a multi-line edit, for example, keeps Enter
// for its line breaks.
bool WantsKey(HWND window, const MSG& message) {
  const LRESULT code =
      SendMessageW(window, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message));
  return (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) != 0;
}
}  // namespace

TApplication::TApplication() : base::TComponent(nullptr), title_(ProgramTitle()) {}

TApplication::~TApplication() {
  // The hook holds this object's address, so it goes first. The forms are destroyed here and not
  // left to the base class, while this class's members and overrides still exist for their
  // notifications.
  base::SetProcessMessagesHook(nullptr);
  DestroyComponents();
}

void TApplication::Initialize() {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_TREEVIEW_CLASSES |
                   ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES;
  comctl::InitControls(&controls);
  base::SetProcessMessagesHook([this] { ProcessMessages(); });
}

void TApplication::AdoptForm(TForm* form) {
  // A form from CreateForm already has the application as its owner and must not be inserted
  // again.
  if (form->Owner() != this) InsertComponent(form);
  // Runs before mainForm_ is set, so the first form's creation code still sees MainForm() as null.
  form->AfterConstruction();
  if (mainForm_ == nullptr) {
    form->HandleNeeded();
    mainForm_ = form;
  }
}

void TApplication::Run() {
  try {
    if (mainForm_ != nullptr && showMainForm_) mainForm_->Show();
  } catch (...) {
    // A main form that fails to show is reported, and the loop still starts.
    HandleException(mainForm_, std::current_exception());
  }
  ReportPendingExceptions();
  while (!terminated_) HandleMessage();
}

void TApplication::Terminate() {
  PostQuitMessage(0);
}

TTerminationHold::TTerminationHold() {
  MSG quit{};
  // The filter takes out a quit request only and leaves other messages queued. The exit code is
  // kept so that the destructor can post the same request.
  held_ = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
  if (held_) exitCode_ = quit.wParam;
}

TTerminationHold::~TTerminationHold() {
  if (held_) PostQuitMessage(static_cast<int>(exitCode_));
}

bool TApplication::ProcessMessage() {
  MSG message{};
  if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) == FALSE) return false;
  if (message.message == WM_QUIT) {
    terminated_ = true;
    return true;
  }
  bool handled = false;
  if (TForm* form = FormOfMessage(message)) {
    if (message.message == WM_KEYDOWN && (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE) &&
        !WantsKey(message.hwnd, message)) {
      try {
        handled = form->DialogKey(message.wParam);
      } catch (...) {
        RecordException(form, std::current_exception());
        // Counts as handled, so that the key whose handler failed is not processed a second time
        // below.
        handled = true;
      }
    }
    if (!handled) handled = IsDialogMessageW(form->Handle(), &message) != FALSE;
  }
  if (!handled) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  ReportPendingExceptions();
  return true;
}

void TApplication::ProcessMessages() {
  while (ProcessMessage()) {
  }
}

void TApplication::HandleMessage() {
  // Waits only when the queue was empty. A quit request counts as a message, so Run sees
  // terminated_ without waiting.
  if (!ProcessMessage()) WaitMessage();
}

void TApplication::ReportPendingExceptions() {
  while (HasPendingException()) {
    base::TComponent* sender = nullptr;
    std::exception_ptr error = TakePendingException(&sender);
    HandleException(sender, error);
  }
}

void TApplication::HandleException(base::TComponent* sender, std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const base::EAbort&) {
  } catch (const std::exception& e) {
    if (OnException) {
      try {
        OnException(sender, e);
      } catch (const base::EAbort&) {
      } catch (const std::exception& failure) {
        // Shown directly and not passed to OnException again, which could fail the same way
        // without end.
        ShowException(failure);
      }
    } else {
      ShowException(e);
    }
  } catch (...) {
    ShowErrorBox("An error of unknown kind reached the message loop");
  }
}

void TApplication::ShowException(const std::exception& error) {
  ShowErrorBox(error.what());
}

void TApplication::FormDestroyed(TForm* form) {
  if (form == mainForm_) mainForm_ = nullptr;
}

void TApplication::Notification(base::TComponent* component, base::TOperation operation) {
  if (operation == base::TOperation::opRemove && component == mainForm_) mainForm_ = nullptr;
  base::TComponent::Notification(component, operation);
}

TApplication& Application() {
  static TApplication application;
  return application;
}

}  // namespace forms
