/*
 * Runs the life of a window: creation styles, showing, modal loops, closing and destruction.
 * Property setters store their value and, where a window already exists, update or recreate it;
 * CreateParams turns the same fields into Win32 styles. Closing passes through CloseQuery and
 * OnClose, either directly in Close or, for a modal form, from the loop in RunModalLoop, which
 * watches modalResult_. Destruction through Release is put off by a posted message while the form
 * has a window, so handlers still running can finish.
 */
#include "forms/Form.h"

#include <vector>

#include "base/ClassBuilder.h"
#include "forms/Application.h"
#include "forms/Button.h"
#include "forms/FormsErrors.h"
#include "forms/ModalLoopHook.h"
#include "forms/Screen.h"
#include "forms/WindowProc.h"

namespace forms {

namespace {
// Posted by Release and handled in WndProc, where the form deletes itself.
constexpr UINT kReleaseMessage = WM_APP + 0x0B01;

// In this and the following tables the names stand in the order of their enum, since a value is
// matched to its name by ordinal.
const base::TEnumInfo& BorderStyleInfo() {
  static const base::TEnumInfo info{
      "TFormBorderStyle", {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"}};
  return info;
}
const base::TEnumInfo& BorderIconInfo() {
  static const base::TEnumInfo info{"TBorderIcon", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}};
  return info;
}
const base::TEnumInfo& PositionInfo() {
  static const base::TEnumInfo info{
      "TPosition",
      {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
       "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"}};
  return info;
}
const base::TEnumInfo& FormStyleInfo() {
  static const base::TEnumInfo info{"TFormStyle", {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}};
  return info;
}
const base::TEnumInfo& WindowStateInfo() {
  static const base::TEnumInfo info{"TWindowState", {"wsNormal", "wsMinimized", "wsMaximized"}};
  return info;
}

bool HasIcon(TBorderIcons icons, TBorderIcon icon) {
  return (icons & (1U << icon)) != 0;
}

// The buttons of a form and of the forms inside it, in the order of their parents.
void CollectButtons(const TWinControl& control, std::vector<TButton*>& buttons) {
  for (int i = 0; i < control.ControlCount(); ++i) {
    TControl* child = control.Controls(i);
    if (auto* button = dynamic_cast<TButton*>(child)) buttons.push_back(button);
    if (auto* container = dynamic_cast<TWinControl*>(child)) CollectButtons(*container, buttons);
  }
}

// Called for each top-level window of the thread. Windows that are hidden or already disabled are
// not recorded, so a nested modal form does not re-enable, when it ends, what an outer one
// disabled. Returning TRUE continues the enumeration.
BOOL CALLBACK DisableWindow(HWND window, LPARAM data) {
  auto* disabled = reinterpret_cast<std::vector<HWND>*>(data);
  if (window != disabled->front() && IsWindowVisible(window) != FALSE && IsWindowEnabled(window) != FALSE) {
    disabled->push_back(window);
    EnableWindow(window, FALSE);
  }
  return TRUE;
}

// Disables the program's other top-level windows while a modal form runs and enables them
// again afterwards, also when the modal loop fails. The window that was active before gets the
// activation back, unless the modal window stays on screen and so keeps it.
class TModalScope {
 public:
  // The active window is read before anything is disabled, as disabling can move the activation.
  // The modal window must be in the list before the enumeration starts, because DisableWindow
  // compares against the first entry.
  TModalScope(HWND modalWindow, bool returnActivation)
      : previousActive_(returnActivation ? GetActiveWindow() : nullptr) {
    windows_.push_back(modalWindow);
    EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&windows_));
  }
  TModalScope(const TModalScope&) = delete;
  TModalScope& operator=(const TModalScope&) = delete;
  ~TModalScope() {
    // Starts at 1 to skip the modal window itself. The others are enabled before the activation is
    // handed back, and IsWindow covers a window destroyed during the loop.
    for (size_t i = 1; i < windows_.size(); ++i) EnableWindow(windows_[i], TRUE);
    if (previousActive_ != nullptr && IsWindow(previousActive_) != FALSE) SetActiveWindow(previousActive_);
  }

 private:
  HWND previousActive_;
  std::vector<HWND> windows_;  // the modal window first, then the ones it disabled
};
}  // namespace

TForm::TForm(base::TComponent* owner) : TWinControl(owner) {
  SetVisible(false);
  SetParentFont(false);
  SetBounds(0, 0, 320, 240);
}

TForm::~TForm() {
  // An exception leaving a destructor would end the program, so it is recorded instead, and the
  // application is still told that the form is gone.
  try {
    if (OnDestroy) OnDestroy(this);
  } catch (...) {
    RecordException(this, std::current_exception());
  }
  Application().FormDestroyed(this);
}

const base::TClassInfo& TForm::StaticClassInfo() {
  // Numeric defaults are enum ordinals and match the field initialisers: 2 for BorderStyle is
  // bsSizeable. The client sizes are readable and writable but not stored.
  static const base::TClassInfo info =
      base::TClassBuilder<TForm>("TForm", &TWinControl::StaticClassInfo())
          .Set("BorderIcons", BorderIconInfo(), &TForm::BorderIcons, &TForm::SetBorderIcons, kAllBorderIcons)
          .Enumeration("BorderStyle", BorderStyleInfo(), &TForm::BorderStyle, &TForm::SetBorderStyle, 2)
          .String("Caption", &TForm::Caption, &TForm::SetCaption)
          .Integer("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight, std::nullopt)
          .NotStored()
          .Integer("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth, std::nullopt)
          .NotStored()
          .Enumeration("FormStyle", FormStyleInfo(), &TForm::FormStyle, &TForm::SetFormStyle, 0)
          .Enumeration("Position", PositionInfo(), &TForm::Position, &TForm::SetPosition, 0)
          .Boolean("Scaled", &TForm::Scaled, &TForm::SetScaled, true)
          .Enumeration("WindowState", WindowStateInfo(), &TForm::WindowState, &TForm::SetWindowState, 0)
          .Creatable()
          .Build();
  return info;
}

void TForm::AfterConstruction() {
  if (created_) return;
  // Set before the event, so a second call does nothing, even if the handler calls back here or
  // throws. This step is outside the constructor because a virtual DoCreate called there would not
  // reach an override in a derived form.
  created_ = true;
  DoCreate();
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TForm::DoHide() {
  if (OnHide) OnHide(this);
}

void TForm::DoActivate(bool active) {
  if (active) {
    if (OnActivate) OnActivate(this);
  } else if (OnDeactivate) {
    OnDeactivate(this);
  }
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  // The border is part of the creation styles built in CreateParams, hence a new window.
  RecreateWindow();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
  if (icons == borderIcons_) return;
  borderIcons_ = icons;
  RecreateWindow();
}

void TForm::SetFormStyle(TFormStyle style) {
  if (style == formStyle_) return;
  formStyle_ = style;
  // Without a window nothing is needed here, as CreateParams adds WS_EX_TOPMOST later. Any style
  // but fsStayOnTop takes the window out of the topmost group.
  if (HandleAllocated() && Parent() == nullptr) {
    SetWindowPos(Handle(), style == TFormStyle::fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void TForm::SetWindowState(TWindowState state) {
  if (state == windowState_) return;
  windowState_ = state;
  if (HandleAllocated() && Visible() && !IsLoading()) {
    // Indexed by the ordinal of TWindowState, so the order must follow that enum.
    const int commands[] = {SW_RESTORE, SW_MINIMIZE, SW_MAXIMIZE};
    ShowWindow(Handle(), commands[static_cast<int>(state)]);
  }
}

void TForm::SetParent(TWinControl* parent) {
  // A top-level window and a child window differ in styles that only creation sets.
  if ((parent == nullptr) != (Parent() == nullptr)) DestroyHandle();
  TWinControl::SetParent(parent);
}

void TForm::CreateParams(TCreateParams& params) const {
  TWinControl::CreateParams(params);
  // A top-level window is created hidden and shown later by VisibleChanged; only a nested form
  // gets WS_VISIBLE at creation.
  params.style &= ~static_cast<DWORD>(WS_CHILD | WS_VISIBLE);
  if (Parent() != nullptr) {
    params.style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (Visible()) params.style |= WS_VISIBLE;
  }
  bool caption = true;
  switch (borderStyle_) {
    case TFormBorderStyle::bsNone:
      caption = false;
      // A top-level window that is neither popup nor child is an overlapped one, which Windows
      // gives a title bar in any case.
      if (Parent() == nullptr) params.style |= WS_POPUP;
      break;
    case TFormBorderStyle::bsSingle:
      params.style |= WS_CAPTION;
      break;
    case TFormBorderStyle::bsSizeable:
      params.style |= WS_CAPTION | WS_THICKFRAME;
      break;
    case TFormBorderStyle::bsDialog:
      params.style |= WS_CAPTION | (Parent() == nullptr ? WS_POPUP : 0);
      params.exStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
      break;
    case TFormBorderStyle::bsToolWindow:
      params.style |= WS_CAPTION;
      params.exStyle |= WS_EX_TOOLWINDOW;
      break;
    case TFormBorderStyle::bsSizeToolWin:
      params.style |= WS_CAPTION | WS_THICKFRAME;
      params.exStyle |= WS_EX_TOOLWINDOW;
      break;
  }
  if (caption) {
    if (HasIcon(borderIcons_, biSystemMenu)) params.style |= WS_SYSMENU;
    // Dialog and tool windows keep at most the system menu; the minimise and maximise icons are
    // ignored for them.
    const bool resizable =
        borderStyle_ == TFormBorderStyle::bsSingle || borderStyle_ == TFormBorderStyle::bsSizeable;
    if (resizable && HasIcon(borderIcons_, biMinimize)) params.style |= WS_MINIMIZEBOX;
    if (resizable && HasIcon(borderIcons_, biMaximize)) params.style |= WS_MAXIMIZEBOX;
  }
  if (Parent() == nullptr) {
    if (formStyle_ == TFormStyle::fsStayOnTop) params.exStyle |= WS_EX_TOPMOST;
    // CW_USEDEFAULT works only for overlapped windows; a popup would get zeros instead. A
    // top-level bsDialog form with poDefault therefore keeps its own bounds.
    if ((params.style & WS_POPUP) == 0) {
      if (position_ == TPosition::poDefault || position_ == TPosition::poDefaultPosOnly) {
        params.x = CW_USEDEFAULT;
        params.y = CW_USEDEFAULT;
      }
      if (position_ == TPosition::poDefault || position_ == TPosition::poDefaultSizeOnly) {
        params.width = CW_USEDEFAULT;
        params.height = CW_USEDEFAULT;
      }
    }
  }
}

HWND TForm::OwnerWindow() const {
  TForm* main = Application().MainForm();
  // Null for the main form itself, which cannot own itself, and as long as the main form has no
  // window.
  if (main == nullptr || main == this || !main->HandleAllocated()) return nullptr;
  return main->Handle();
}

void TForm::PlaceOnScreen() {
  if (Parent() != nullptr) return;
  if (position_ == TPosition::poScreenCenter || position_ == TPosition::poDesktopCenter ||
      position_ == TPosition::poMainFormCenter || position_ == TPosition::poOwnerFormCenter) {
    // A form of 320 by 240 on a screen of 1920 by 1080 lands at 800, 420.
    SetBounds((Screen().Width() - Width()) / 2, (Screen().Height() - Height()) / 2, Width(), Height());
  }
}

void TForm::VisibleChanged() {
  // A nested form leaves the showing to the base class; OnShow runs before the window appears and
  // OnHide after it has gone.
  if (Parent() != nullptr) {
    if (Visible()) DoShow();
    TWinControl::VisibleChanged();
    if (!Visible()) DoHide();
    return;
  }
  if (Visible()) {
    // OnShow comes first, so that size or border changes made by its handler count for the window
    // created next and for the centring. Placement precedes ShowWindow, so the form does not
    // appear at one spot and jump to another.
    DoShow();
    HandleNeeded();
    PlaceOnScreen();
    ShowWindow(Handle(), windowState_ == TWindowState::wsMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    // A hidden or disabled control cannot take the focus, so it is left alone.
    if (activeControl_ != nullptr && activeControl_->Showing() && activeControl_->Enabled()) {
      activeControl_->SetFocus();
    }
  } else {
    DoHide();
    if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
  }
}

void TForm::SetActiveControl(TControl* control) {
  // The form registers with the control to hear of its destruction, and Notification then clears
  // the pointer; without that it would dangle. The old control's registration is withdrawn first.
  // Null just clears the choice.
  if (activeControl_ != nullptr) activeControl_->RemoveFreeNotification(this);
  activeControl_ = control;
  if (control != nullptr) {
    control->FreeNotification(this);
    if (Showing() && control->Showing()) control->SetFocus();
  }
}

void TForm::Notification(base::TComponent* component, base::TOperation operation) {
  if (operation == base::TOperation::opRemove && component == activeControl_) activeControl_ = nullptr;
  TWinControl::Notification(component, operation);
}

void TForm::BoundsChanged(bool sizeChanged) {
  TWinControl::BoundsChanged(sizeChanged);
  if (sizeChanged && OnResize) OnResize(this);
}

TModalResult TForm::ShowModal() {
  // The form must be hidden because the loop shows it and hides it again at the end; modal_ keeps
  // a second loop from starting on the same form.
  if (Visible() || !Enabled() || modal_ || Parent() != nullptr) {
    throw EInvalidOperation("Cannot make a visible window modal");
  }
  return RunModalLoop(true);
}

TModalResult TForm::ShowModalInPlace() {
  if (!Enabled() || modal_ || Parent() != nullptr) {
    throw EInvalidOperation("Cannot make window %s modal", {Name()});
  }
  return RunModalLoop(false);
}

// Shows the form and handles messages until a result stands. Cleanup hangs on two local objects,
// so it also happens when a handler throws.
TModalResult TForm::RunModalLoop(bool hideAfterwards) {
  // Another window holding the mouse would go on receiving its input although it is about to be
  // disabled.
  if (GetCapture() != nullptr) ReleaseCapture();
  HandleNeeded();
  modal_ = true;
  modalResult_ = mrNone;
  struct TModalFlag {
    TForm* form;
    bool hide;
    ~TModalFlag() {
      form->modal_ = false;
      if (hide && form->Visible()) form->Hide();
    }
  } modalFlag{this, hideAfterwards};
  // Declared after modalFlag and so destroyed before it: the other windows are enabled again while
  // this form is still visible. If the form were hidden first, Windows would find none of them
  // enabled and could activate another program. The scope needs an existing window, hence
  // HandleNeeded above.
  TModalScope scope(Handle(), hideAfterwards);
  Show();
  // Runs once, with the form already on screen; a result it sets is seen before the first message
  // is handled.
  if (const TModalLoopHandler& handler = ModalLoopHandler()) handler(*this);
  for (;;) {
    // When the program is ending, the loop stops without asking CloseQuery.
    if (Application().Terminated()) {
      modalResult_ = mrCancel;
      break;
    }
    if (modalResult_ != mrNone) {
      // A result is only a request. If a button sets mrOk and CloseQuery refuses, CloseModal puts
      // mrNone back and the loop carries on.
      CloseModal();
      if (modalResult_ != mrNone) break;
      continue;
    }
    Application().HandleMessage();
  }
  return modalResult_;
}

void TForm::CloseModal() {
  try {
    // Starts as caNone so that a refused query and a handler that picks caNone end the same way,
    // with the result withdrawn.
    TCloseAction action = TCloseAction::caNone;
    if (CloseQuery()) {
      action = TCloseAction::caHide;
      if (OnClose) OnClose(this, action);
    }
    if (action == TCloseAction::caNone) modalResult_ = mrNone;
    // The loop still uses the form after this call; since the window exists, Release only posts a
    // message.
    if (action == TCloseAction::caFree) Release();
  } catch (...) {
    // A failing handler counts as a refusal: the form stays open and the exception goes to the
    // application.
    modalResult_ = mrNone;
    Application().HandleException(this, std::current_exception());
  }
}

bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TForm::Close() {
  // Only leaves a result for the modal loop, which then asks CloseQuery and OnClose itself; asking
  // here too would fire them twice.
  if (modal_) {
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(this, action);
  if (action == TCloseAction::caNone) return;
  // For the main form, any action other than caNone ends the program.
  if (Application().MainForm() == this) {
    Application().Terminate();
  } else if (action == TCloseAction::caHide) {
    Hide();
  } else if (action == TCloseAction::caMinimize) {
    SetWindowState(TWindowState::wsMinimized);
  } else {
    Release();
  }
}

void TForm::Release() {
  // Posting lets the form's handlers still on the stack return before it is deleted. Without a
  // window no message can arrive, so the form is deleted at once and the caller must not touch it
  // again. Either way it must have been created with new.
  if (HandleAllocated()) {
    PostMessageW(Handle(), kReleaseMessage, 0, 0);
  } else {
    delete this;
  }
}

bool TForm::DialogKey(WPARAM key) {
  if (key != VK_RETURN && key != VK_ESCAPE) return false;
  std::vector<TButton*> buttons;
  CollectButtons(*this, buttons);
  // For Enter the focused button goes before the default one, so tabbing to Cancel and pressing
  // Enter cancels.
  if (key == VK_RETURN) {
    for (TButton* button : buttons) {
      if (button->Focused() && button->Enabled()) {
        button->Click();
        return true;
      }
    }
  }
  // The first match in collection order wins; hidden or disabled buttons are passed over. Nothing
  // reads the list after Click, whose handler may destroy controls.
  for (TButton* button : buttons) {
    const bool wanted = key == VK_RETURN ? button->Default() : button->Cancel();
    if (wanted && button->Showing() && button->Enabled()) {
      button->Click();
      return true;
    }
  }
  return false;
}

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      Close();
      // Not passed on, because the default handling would destroy the window whatever Close
      // decided.
      return 0;
    case WM_ACTIVATE:
      // Only the low word tells the activation; the high word holds the minimised state.
      DoActivate(LOWORD(wParam) != WA_INACTIVE);
      break;
    case WM_SIZE:
      // Follows changes the user makes through the window frame. The field is written directly, as
      // SetWindowState would call ShowWindow again.
      if (Parent() == nullptr) {
        if (wParam == SIZE_MAXIMIZED) windowState_ = TWindowState::wsMaximized;
        if (wParam == SIZE_MINIMIZED) windowState_ = TWindowState::wsMinimized;
        if (wParam == SIZE_RESTORED) windowState_ = TWindowState::wsNormal;
      }
      break;
    case kReleaseMessage:
      delete this;
      // Returns at once, since the object no longer exists and the base handler must not run on
      // it.
      return 0;
    default:
      break;
  }
  return TWinControl::WndProc(message, wParam, lParam);
}

}  // namespace forms
