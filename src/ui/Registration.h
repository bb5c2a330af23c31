#pragma once

namespace ui {

// Registers the translator and the translating controls with the class registry, so that project
// text can create them by name. Call once at start; calling again is harmless.
void RegisterUiClasses();

}  // namespace ui
