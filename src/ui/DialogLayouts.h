#pragma once

#include <string_view>

namespace ui {

// The layouts of the install forms and of the uninstaller's window: object text in layouts/,
// compiled in at build time and read into each form when it is made.
extern const std::string_view kWelcomeFormLayout;
extern const std::string_view kGoodInstallFormLayout;
extern const std::string_view kBadInstallFormLayout;
extern const std::string_view kRebootFormLayout;
extern const std::string_view kCopyFileFormLayout;
extern const std::string_view kInstallStatusFormLayout;
extern const std::string_view kChangeDiskFormLayout;
// The uninstaller's window.
extern const std::string_view kUninstallFormLayout;

}  // namespace ui
