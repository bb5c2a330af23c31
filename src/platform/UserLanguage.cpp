#include <windows.h>

#include "platform/UserLanguage.h"

namespace platform {

uint16_t UserDefaultLanguage() {
  return GetUserDefaultLangID();
}

}  // namespace platform
