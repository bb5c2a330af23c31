/*
 * Hands on, unchanged, the language identifier Windows reports for the user.
 */
#include "base/WindowsApi.h"

#include "platform/UserLanguage.h"

namespace platform {

uint16_t UserDefaultLanguage() {
  return GetUserDefaultLangID();
}

}  // namespace platform
