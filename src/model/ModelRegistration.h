#pragma once

namespace model {

// Registers the classes of the install object model that project text may create. Call once at
// start, before a project is read; calling again is harmless.
void RegisterModelClasses();

}  // namespace model
