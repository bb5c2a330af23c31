#pragma once

#include "base/WindowsApi.h"

#include <exception>
#include <string>

namespace base {
class TComponent;
}

namespace forms {

class TControl;

// The one window procedure of our own window classes, and the one that subclasses the system's
// controls (buttons, edits, trees ...). Both find the control that owns the window through
// GWLP_USERDATA and hand it the message. An exception thrown while a message is handled cannot
// cross the system's code: it is recorded here and re-raised by the message loop, which reports
// it (TApplication), or by the call that sent the message (RaisePendingException).
LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SubclassWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers a window class of ours under that name once (our windows are classed by the
// component's class name, which is what tools that list windows show).
void EnsureWindowClass(const std::wstring& className);

// The control that owns a window, or nullptr for a window that is not ours.
TControl* FindControl(HWND window);

// A hidden window that holds controls which need a window before they have a parent.
HWND ParkingWindow();

// The exceptions recorded inside window procedures, oldest first.
bool HasPendingException();
// Takes the oldest recorded exception with the component whose window raised it.
std::exception_ptr TakePendingException(base::TComponent** sender = nullptr);
// Re-raises the oldest recorded exception, if any, in the caller.
void RaisePendingException();
void RecordException(base::TComponent* sender, std::exception_ptr exception);

}  // namespace forms
