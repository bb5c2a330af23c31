#pragma once

#include "base/WindowsApi.h"

#include <string>

namespace forms {

// The text of a window (WM_GETTEXT) as UTF-8.
std::string WindowText(HWND window);

}  // namespace forms
