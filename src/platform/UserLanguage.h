#pragma once

#include <cstdint>

namespace platform {

// The Windows user default language identifier: the primary language in its low 10 bits, the
// sublanguage above them.
uint16_t UserDefaultLanguage();

}  // namespace platform
