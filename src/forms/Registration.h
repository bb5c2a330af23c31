#pragma once

namespace forms {

// Registers every form and control class with the class registry, so that project text can
// create them by name. Call once at start; calling again is harmless.
void RegisterFormsClasses();

}  // namespace forms
