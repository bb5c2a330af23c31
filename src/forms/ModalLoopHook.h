#pragma once

#include <functional>

namespace forms {

class TForm;

// A seam for tests: the handler runs when a modal form has been shown and is about to start its
// message loop, so that a test can read the form and press its buttons (or post messages that
// do). The program never sets it.
using TModalLoopHandler = std::function<void(TForm& form)>;
void SetModalLoopHandler(TModalLoopHandler handler);
const TModalLoopHandler& ModalLoopHandler();

}  // namespace forms
