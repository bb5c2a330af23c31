#pragma once

namespace engine {

// The program's exit status, as Windows setups report it to users and scripts.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitToolFailed = 1;         // the build or floppy mode failed
inline constexpr int kExitCancelled = 1602;       // the user cancelled the installation
inline constexpr int kExitFailed = 1603;          // the installation failed
inline constexpr int kExitRestartPending = 3010;  // the installation ends after a restart

// What the program returns when its message loop ends; kExitSuccess until something says else.
int ProgramExitStatus();
void SetProgramExitStatus(int status);

}  // namespace engine
