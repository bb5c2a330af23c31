#pragma once

namespace dbengine {

// Registers the database engine group for project text. Call once at start, after the model's
// classes and before a project is read; calling again is harmless.
void RegisterDbEngineClasses();

}  // namespace dbengine
