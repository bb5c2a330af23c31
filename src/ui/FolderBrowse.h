#pragma once

#include <optional>
#include <string>

namespace forms {
class TForm;
}

namespace ui {

// The shell's folder browser over owner, without an edit field and without a button for new
// folders; the chosen folder, or nullopt when the user cancels.
std::optional<std::string> BrowseForFolderWithShell(forms::TForm& owner, const std::string& start);

}  // namespace ui
