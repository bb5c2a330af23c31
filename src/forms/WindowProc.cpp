/*
 * Connects windows to their controls and keeps exceptions from passing through the system's code.
 * ControlWindowProc stores the control in the window's user data at WM_NCCREATE; from then on both
 * procedures look it up with FindControl and go through Dispatch. What a handler throws joins a
 * first-in, first-out queue, which the functions for pending exceptions read. The window classes
 * and the parking window are made on demand, once each.
 */
#include "forms/WindowProc.h"

#include <deque>
#include <set>
#include <utility>

#include "forms/Control.h"

namespace forms {

namespace {
struct TPendingException {
  base::TComponent* sender;
  // Keeps the thrown object alive after the catch block that recorded it has ended.
  std::exception_ptr exception;
};

std::deque<TPendingException>& Pending() {
  // Built on first use and shared by all the functions below without a lock, so they belong on one
  // thread.
  static std::deque<TPendingException> pending;
  return pending;
}

LRESULT Dispatch(TControl* control, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return control->Perform(message, wParam, lParam);
  } catch (...) {
    RecordException(control, std::current_exception());
    // The message still gets an answer. For WM_PAINT the default handling validates the window, so
    // a paint handler that throws is not called again at once, over and over.
    return DefWindowProcW(window, message, wParam, lParam);
  }
}
}  // namespace

void RecordException(base::TComponent* sender, std::exception_ptr exception) {
  Pending().push_back(TPendingException{sender, std::move(exception)});
}

bool HasPendingException() {
  return !Pending().empty();
}

std::exception_ptr TakePendingException(base::TComponent** sender) {
  // With nothing recorded, *sender is left untouched.
  if (Pending().empty()) return nullptr;
  TPendingException first = std::move(Pending().front());
  Pending().pop_front();
  if (sender != nullptr) *sender = first.sender;
  return first.exception;
}

void RaisePendingException() {
  // Raises one exception per call; later ones stay queued.
  if (std::exception_ptr exception = TakePendingException()) std::rethrow_exception(exception);
}

TControl* FindControl(HWND window) {
  if (window == nullptr) return nullptr;
  return reinterpret_cast<TControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // lpCreateParams is the last argument of CreateWindowExW and has to be a TControl pointer, as
    // the cast from void* adjusts nothing. The link is stored before the lookup below, so the
    // control receives WM_NCCREATE too; messages sent earlier get default handling.
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* control = static_cast<TControl*>(create->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
    if (control != nullptr) control->AttachWindow(window, nullptr);
  }
  TControl* control = FindControl(window);
  if (control == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return Dispatch(control, window, message, wParam, lParam);
}

LRESULT CALLBACK SubclassWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // No link is made here: the user data must already hold the control.
  TControl* control = FindControl(window);
  if (control == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return Dispatch(control, window, message, wParam, lParam);
}

void EnsureWindowClass(const std::wstring& className) {
  static std::set<std::wstring> registered;
  if (registered.contains(className)) return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  // Without this style the window would get no double-click messages.
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = ControlWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = className.c_str();
  RegisterClassExW(&windowClass);
  registered.insert(className);
}

HWND ParkingWindow() {
  static HWND parking = [] {
    const wchar_t* name = L"TarvenicParkingWindow";
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
    // Without WS_VISIBLE it stays hidden. It belongs to no control, hence the default procedure.
    return CreateWindowExW(WS_EX_TOOLWINDOW, name, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  }();
  return parking;
}

}  // namespace forms
