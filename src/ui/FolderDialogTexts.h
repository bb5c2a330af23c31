#pragma once

#include <string>

namespace ui {

// A text from the string table of a system library, loaded by its full path in the system
// directory; empty when the library cannot be loaded or has no such string.
std::string LoadSystemString(const std::string& libraryName, unsigned number);

// The three system texts of the folder browser, in the system's language. Where the system's
// libraries lack them (as Wine's may), English texts of the same meaning stand in.
struct TOFDResourceStrings {
  // The create-folder button and the caption of the name query.
  static std::string CreateFolderCaption();
  // The prompt of the name query.
  static std::string NewFolderPrompt();
  // The title above the folder tree.
  static std::string BrowseTitle();
};

}  // namespace ui
