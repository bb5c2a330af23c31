#pragma once

#include <functional>
#include <string>

namespace model {

// The model cannot reach the visual layer; the user interface fills these hooks at start.

// Shows the hourglass and returns what puts the previous cursor back.
using TBeginWaitCursorHook = std::function<std::function<void()>()>;
// Unset, the busy cursor does nothing.
void SetBeginWaitCursorHook(TBeginWaitCursorHook hook);

// Shows the hourglass for one scope of long work and puts the previous cursor back, also when
// the work fails.
class TBusyCursor {
 public:
  TBusyCursor();
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
  ~TBusyCursor();

 private:
  std::function<void()> restore_;
};

// Asks the user an information question with OK and Cancel; true for OK.
using TInformationPromptHook = std::function<bool(const std::string& text)>;
// Unset (or reset with an empty hook), a plain Windows message box asks.
void SetInformationPromptHook(TInformationPromptHook hook);
bool AskInformationOkCancel(const std::string& text);

}  // namespace model
