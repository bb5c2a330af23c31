/*
 * Shows the unpacking progress in a plain Win32 window that lives on the thread doing the
 * unpacking. Update records the percentage, creates the window through Show once the delay is
 * over, and has ShowState repaint the bar and empty the message queue, since no other message loop
 * runs meanwhile. Windows calls back into WindowProc, which finds the object through the window's
 * user data and passes WM_PAINT to Paint. The object must therefore keep its address while the
 * window exists, and Update and Show belong on one thread.
 */
#include "loader/ProgressWindow.h"

#include <algorithm>

#include "base/Unicode.h"
#include "loader/LoaderTexts.h"

namespace loader {

namespace {

constexpr const wchar_t* kClassName = L"TarvenicLoaderProgress";
constexpr int kClientWidth = 380;
constexpr int kClientHeight = 96;
constexpr int kMargin = 16;
constexpr int kTextHeight = 20;
constexpr int kBarHeight = 18;

// With the constants above the bar spans x 16 to 364 and y 48 to 66, leaving 30 pixels below it.
// Paint and ShowState both take it from here, so the area invalidated is the area drawn.
RECT BarRect() {
  const int top = kMargin + kTextHeight + 12;
  return RECT{kMargin, top, kClientWidth - kMargin, top + kBarHeight};
}

void RegisterWindowClass(WNDPROC procedure) {
  // A class name can be registered only once per module, so the flag outlives the window. It is
  // set on success only: after a failure the next Show tries again.
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_WAIT);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kClassName;
  registered = RegisterClassExW(&windowClass) != 0;
}

// The window's frame around a client area of the given size, centred in the work area.
RECT CentredFrame(DWORD style) {
  RECT frame{0, 0, kClientWidth, kClientHeight};
  // Grows the rectangle outwards from the client area, so left and top become negative; the size
  // must be taken as differences below.
  AdjustWindowRect(&frame, style, FALSE);
  RECT work{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
    work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int left = work.left + (work.right - work.left - width) / 2;
  const int top = work.top + (work.bottom - work.top - height) / 2;
  return RECT{left, top, left + width, top + height};
}

}  // namespace

// Creates no window yet. The delay counts from here, so the object should be made just before the
// unpacking starts.
TProgressWindow::TProgressWindow()
    : caption_(LoaderText(TLoaderText::caption)),
      text_(LoaderText(TLoaderText::unpacking)),
      started_(std::chrono::steady_clock::now()) {}

void TProgressWindow::Update(int percentDone) {
  // Paint scales the bar by this value; outside 0 to 100 the filled part would leave its frame.
  percentDone_ = std::clamp(percentDone, 0, 100);
  // No timer runs: the window appears at the first Update after the delay. If it could not be
  // created, each later Update tries again.
  if (!Shown() && std::chrono::steady_clock::now() - started_ >= kShowDelay) Show();
  if (Shown()) ShowState();
}

void TProgressWindow::Show() {
  if (Shown()) return;
  RegisterWindowClass(&TProgressWindow::WindowProc);
  // Without WS_SYSMENU the caption has no close box.
  const DWORD style = WS_POPUP | WS_CAPTION | WS_BORDER;
  const RECT frame = CentredFrame(style);
  // The last argument, this, comes back to WindowProc in WM_NCCREATE, before the call returns.
  HWND window =
      CreateWindowExW(WS_EX_APPWINDOW | WS_EX_DLGMODALFRAME, kClassName, base::Widen(caption_).c_str(), style,
                      frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                      nullptr, GetModuleHandleW(nullptr), this);
  // Without a window the unpacking goes on all the same.
  if (window == nullptr) return;
  window_.Reset(window);
  // The label is a child window, destroyed together with its parent, so its handle is not kept.
  HWND label = CreateWindowExW(0, L"STATIC", base::Widen(text_).c_str(),
                               WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, kMargin,
                               kMargin, kClientWidth - 2 * kMargin, kTextHeight, window, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  ShowWindow(window, SW_SHOWNORMAL);
  ShowState();
}

void TProgressWindow::ShowState() {
  const RECT bar = BarRect();
  // FALSE leaves the background unerased: Paint covers the whole bar, and erasing first would make
  // it flicker.
  InvalidateRect(window_.Get(), &bar, FALSE);
  // Sends WM_PAINT straight to WindowProc, so the bar is up to date before unpacking resumes.
  UpdateWindow(window_.Get());
  ProcessMessages();
}

void TProgressWindow::ProcessMessages() {
  MSG message;
  // The null window takes in messages for every window of this thread, the label included.
  // PeekMessageW returns at once on an empty queue, so unpacking is not held up.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void TProgressWindow::Paint(HWND window) const {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT bar = BarRect();
  // BF_ADJUST shrinks bar to the inside of the edge, one pixel on each side, so the fills below
  // leave the edge intact.
  DrawEdge(dc, &bar, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  const LONG width = bar.right - bar.left;
  RECT done = bar;
  // Multiplies before dividing, or every value below 100 would give 0. At 33 percent of 346
  // pixels, 114 are filled.
  done.right = bar.left + width * percentDone_ / 100;
  RECT rest = bar;
  rest.left = done.right;
  FillRect(dc, &done, GetSysColorBrush(COLOR_HIGHLIGHT));
  FillRect(dc, &rest, GetSysColorBrush(COLOR_WINDOW));
  EndPaint(window, &paint);
}

LRESULT CALLBACK TProgressWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // Still null for messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO; those get
  // the default handling.
  const auto* self = reinterpret_cast<const TProgressWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr && message == WM_PAINT) {
    self->Paint(window);
    return 0;
  }
  // Alt+F4 does not stop the unpacking halfway.
  if (message == WM_CLOSE) return 0;
  // WM_NCCREATE must end up here too: the default handling sets the title and returns TRUE,
  // without which the creation fails.
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace loader
