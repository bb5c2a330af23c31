#pragma once

namespace engine {

// Asks Windows to restart, as the family of the running Windows allows: the Windows 95 family
// at once, Windows NT (but 3.5x) after enabling the shutdown privilege of the process. False when
// the version cannot be had, is another one, or any call fails; nothing is then asked.
bool RequestWindowsRestart();

}  // namespace engine
