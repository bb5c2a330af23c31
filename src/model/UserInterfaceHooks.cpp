/*
 * Lets the user interface plug its cursor and prompt into the model through two stored functions,
 * with a fallback for each when none is set.
 */
#include "model/UserInterfaceHooks.h"

#include "base/WindowsApi.h"

#include <utility>

#include "base/Exceptions.h"
#include "base/Unicode.h"

namespace model {

namespace {
// Being local, the static is constructed on first use, so hooks can be set even during static
// initialisation.
TBeginWaitCursorHook& WaitCursorHook() {
  static TBeginWaitCursorHook hook;
  return hook;
}

TInformationPromptHook& PromptHook() {
  static TInformationPromptHook hook;
  return hook;
}
}  // namespace

void SetBeginWaitCursorHook(TBeginWaitCursorHook hook) {
  WaitCursorHook() = std::move(hook);
}

TBusyCursor::TBusyCursor() {
  // The restoring function is kept per object, so replacing the hook meanwhile does not affect it.
  if (WaitCursorHook()) restore_ = WaitCursorHook()();
}

TBusyCursor::~TBusyCursor() {
  if (restore_) restore_();
}

void SetInformationPromptHook(TInformationPromptHook hook) {
  PromptHook() = std::move(hook);
}

bool AskInformationOkCancel(const std::string& text) {
  if (PromptHook()) return PromptHook()(text);
  const std::wstring caption = base::Widen(base::TranslateErrorText("Information"));
  const int answer = MessageBoxW(nullptr, base::Widen(text).c_str(), caption.c_str(),
                                 MB_OKCANCEL | MB_ICONINFORMATION | MB_TASKMODAL);
  // Cancel, closing the box and a failed call (0) all give false.
  return answer == IDOK;
}

}  // namespace model
