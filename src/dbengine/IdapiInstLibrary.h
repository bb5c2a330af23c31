#pragma once

#include <cstdint>
#include <string>

#include "platform/Library.h"

namespace dbengine {

// The engine's installation library, IDAPINST.DLL, loaded from the running program's own
// directory (where the loading program unpacks the presetup files). It is never loaded by bare
// name: the system's search would let the current directory supply a library of that name.
class TIdapiInstLibrary {
 public:
  // Raises IEInstallBDE with the text that tells the author where the library must be.
  TIdapiInstLibrary();

  // Each text is passed as an ANSI string of at most 255 characters, each flag as 0 or 1.
  int32_t MergeCfg(const std::string& installedConfig, const std::string& existingConfig,
                   const std::string& newConfigName, int32_t mode, bool saveFor16Bit,
                   const std::string& languageCode) const;
  void IntlConfig(const std::string& installedConfig, bool saveFor16Bit,
                  const std::string& languageCode) const;
  int32_t FixMerge(const std::string& newConfigName, bool differs, bool saveFor16Bit,
                   const std::string& languageCode) const;
  void IncrementIDAPIUseCount() const;

 private:
  platform::TLibrary library_;
};

// The file name the library is loaded under.
inline constexpr const char* kIdapiInstFileName = "IDAPINST.DLL";

}  // namespace dbengine
