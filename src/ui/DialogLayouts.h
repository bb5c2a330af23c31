#pragma once

#include <string_view>

namespace ui {

// The layouts of the install forms: object text in layouts/, compiled in at build time and read
// into each form when it is made.
extern const std::string_view kWelcomeFormLayout;
extern const std::string_view kGoodInstallFormLayout;
extern const std::string_view kBadInstallFormLayout;
extern const std::string_view kRebootFormLayout;
extern const std::string_view kCopyFileFormLayout;
extern const std::string_view kInstallStatusFormLayout;
extern const std::string_view kChangeDiskFormLayout;

}  // namespace ui
