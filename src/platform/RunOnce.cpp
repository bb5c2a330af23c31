/*
 * Registers a command for the next Windows start, turning exceptions from the registry object into
 * false. The key is opened first because the later calls work on the current key.
 */
#include "platform/RunOnce.h"

#include "base/Exceptions.h"
#include "platform/RegistryKeys.h"
#include "platform/VornRegistry.h"

namespace platform {

bool AddRunOnce(const std::string& name, const std::string& data, bool unique) {
  try {
    TvornRegistry registry(HKEY_LOCAL_MACHINE);
    if (!OpenKeyRestricted(registry, kRunOnceKey, true)) return false;
    std::string valueName = name;
    // With name and name1 taken, this stops at name2.
    for (int number = 1; unique && registry.ValueExists(valueName); ++number) {
      valueName = name + std::to_string(number);
    }
    registry.WriteString(valueName, data);
    // The entry must survive a restart that follows at once.
    registry.SetLazyWrite(false);
    registry.CloseKey();
    return true;
  } catch (const base::Exception&) {
    return false;
  }
}

}  // namespace platform
