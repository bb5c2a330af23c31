#pragma once

#include <functional>
#include <string>

namespace forms {
class TForm;
}

namespace engine {

// Creates the main window from the project text, owned by the application and made its main
// form; the installer chooses its run mode while the text loads. Raises EReadError when the text
// is faulty or its root is not a form.
forms::TForm* CreateMainWindow(const std::string& projectText);

// What ProjectBDE.exe does once the application is initialised: it makes the project's classes
// known, creates the main window Form1 from the project text (the installer chooses the run mode
// while it loads), and runs the message loop until the application is told to end. Returns the
// program's exit status (ExitStatus.h). A project that cannot be created is reported in the
// standard error box, or with -q on the standard error stream (the installer's own error when it
// raised one while loading), and gives kExitFailed. An unattended run starts before the loop.
int RunSetupProgram(const std::function<std::string()>& projectText);

}  // namespace engine
