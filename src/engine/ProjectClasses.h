#pragma once

namespace engine {

// Makes every class that the setup project's text may name known to the project reader: the
// forms and controls, the install object model, the translator and dialogs, the database engine
// group and the installer with the main window. This is the one place where a layer's classes
// are added to the program. Calling it again is harmless.
void RegisterProjectClasses();

}  // namespace engine
