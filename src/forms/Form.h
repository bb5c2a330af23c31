#pragma once

#include <cstdint>
#include <functional>

#include "forms/WinControl.h"

namespace forms {

// How a modal form ended: the value of the button that closed it.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
// A set over TBorderIcon: bit n is ordinal n.
using TBorderIcons = uint8_t;
inline constexpr TBorderIcons kAllBorderIcons =
    (1U << biSystemMenu) | (1U << biMinimize) | (1U << biMaximize);
enum class TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

using TCloseEvent = std::function<void(base::TPersistent* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(base::TPersistent* sender, bool& canClose)>;

// A window of the program: top-level (with its border style, icons and placement) or, given a
// parent, a child window inside another form. It is shown modeless (Show) or modal (ShowModal,
// which runs its own message loop until a button or Close sets the modal result), and closing
// asks OnCloseQuery first.
class TForm : public TWinControl {
 public:
  explicit TForm(base::TComponent* owner);
  ~TForm() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // Fires OnCreate once the form and its controls exist; whoever creates a form calls it
  // (TApplication::CreateForm and NewForm do).
  void AfterConstruction();

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons icons);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle style);
  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState state);
  bool Scaled() const { return scaled_; }
  void SetScaled(bool scaled) { scaled_ = scaled; }
  void SetParent(TWinControl* parent) override;
  // The control that gets the focus when the form is shown.
  TControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TControl* control);

  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result) { modalResult_ = result; }
  bool IsModal() const { return modal_; }
  // Shows the form and runs a message loop until its modal result is set and the close query
  // allows it; the other windows of the program are disabled meanwhile. Raises
  // EInvalidOperation for a form that is already visible.
  TModalResult ShowModal();
  // The same for a window whose pages follow each other in place: it may already be shown, and
  // it stays shown when the loop ends, so that the next page replaces this one without the
  // window going away in between.
  TModalResult ShowModalInPlace();
  // A modal form ends with mrCancel; any other asks OnCloseQuery, then OnClose, and hides (the
  // main form ends the program).
  void Close();
  bool CloseQuery();
  // Destroys the form after the message being handled.
  void Release();
  // Enter presses the focused or the default button, Escape the cancel button. True when a
  // button took the key.
  bool DialogKey(WPARAM key);

  base::TNotifyEvent OnCreate;
  base::TNotifyEvent OnDestroy;
  base::TNotifyEvent OnShow;
  base::TNotifyEvent OnHide;
  base::TNotifyEvent OnActivate;
  base::TNotifyEvent OnDeactivate;
  base::TNotifyEvent OnResize;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

 protected:
  virtual void DoCreate();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoActivate(bool active);
  void CreateParams(TCreateParams& params) const override;
  HWND OwnerWindow() const override;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void VisibleChanged() override;
  void BoundsChanged(bool sizeChanged) override;
  void Notification(base::TComponent* component, base::TOperation operation) override;

 private:
  TModalResult RunModalLoop(bool hideAfterwards);
  void CloseModal();
  void PlaceOnScreen();

  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  TBorderIcons borderIcons_ = kAllBorderIcons;
  TPosition position_ = TPosition::poDesigned;
  TFormStyle formStyle_ = TFormStyle::fsNormal;
  TWindowState windowState_ = TWindowState::wsNormal;
  bool scaled_ = true;
  TModalResult modalResult_ = mrNone;
  bool modal_ = false;
  bool created_ = false;
  TControl* activeControl_ = nullptr;
};

// Creates a form of class F in code and fires its OnCreate.
template <class F, class... A>
F* NewForm(base::TComponent* owner, A&&... args) {
  auto* form = new F(owner, std::forward<A>(args)...);
  form->AfterConstruction();
  return form;
}

}  // namespace forms
