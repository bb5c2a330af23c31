/*
 * Wraps the procedures of IDAPINST.DLL as methods that take ordinary strings and bools. The
 * constructor loads the library, and each method looks up its procedure by name, converts the
 * arguments and passes any result back unchanged.
 */
#include "dbengine/IdapiInstLibrary.h"

#include "base/WindowsApi.h"

#include "base/AnsiText.h"
#include "dbengine/DbEngineErrors.h"
#include "dbengine/idapinst/IdapInst.h"

namespace dbengine {

namespace {

// Whatever the reason for a failed load, the caller gets IEInstallBDE with advice on where the DLL
// has to be.
platform::TLibrary LoadIdapiInst() {
  try {
    return platform::TLibrary::FromProgramDirectory(kIdapiInstFileName);
  } catch (const base::Exception&) {
    throw IEInstallBDE(
        "Could not load IDAPINST.DLL in cmp_TInstallBDE. If you have the UseLoadingProgram set to FALSE for "
        "the TInstall component, then you will need to distribute this file along with your installation "
        "executable file. If you are running your install project in the IDE, then you need to copy "
        "IDAPINST.DLL, which can be found in the Tarvenic directory, into the directory for this project");
  }
}

// The library takes ANSI texts of at most 255 bytes; a longer one is refused here rather than
// cut, which could name another file.
std::string AnsiArgument(const std::string& text) {
  // The limit counts converted bytes, so the check comes after the conversion. On a Western code
  // page 200 letters é take 400 bytes in UTF-8 but 200 in ANSI, and pass.
  std::string ansi = base::Utf8ToAnsi(text);
  if (ansi.size() > 255) throw IEInstallBDE("The path %s is too long for IDAPINST.DLL", {text});
  return ansi;
}

int32_t Flag(bool value) {
  return value ? 1 : 0;
}

}  // namespace

// A failed load raises out of the constructor, so an existing object has its library loaded.
TIdapiInstLibrary::TIdapiInstLibrary() : library_(LoadIdapiInst()) {}

int32_t TIdapiInstLibrary::MergeCfg(const std::string& installedConfig, const std::string& existingConfig,
                                    const std::string& newConfigName, int32_t mode, bool saveFor16Bit,
                                    const std::string& languageCode) const {
  const auto merge = library_.ProcedureAs<TMergeCfgProc>("MergeCfg");
  // The converted strings are temporaries that live until this call returns, which keeps the c_str
  // pointers valid exactly that long. All arguments are converted before the library is entered,
  // so a text that is too long raises without any merging begun.
  return merge(AnsiArgument(installedConfig).c_str(), AnsiArgument(existingConfig).c_str(),
               AnsiArgument(newConfigName).c_str(), mode, Flag(saveFor16Bit),
               AnsiArgument(languageCode).c_str());
}

void TIdapiInstLibrary::IntlConfig(const std::string& installedConfig, bool saveFor16Bit,
                                   const std::string& languageCode) const {
  const auto intl = library_.ProcedureAs<TIntlConfigProc>("IntlConfig");
  intl(AnsiArgument(installedConfig).c_str(), Flag(saveFor16Bit), AnsiArgument(languageCode).c_str());
}

int32_t TIdapiInstLibrary::FixMerge(const std::string& newConfigName, bool differs, bool saveFor16Bit,
                                    const std::string& languageCode) const {
  const auto fix = library_.ProcedureAs<TFixMergeProc>("FixMerge");
  return fix(AnsiArgument(newConfigName).c_str(), Flag(differs), Flag(saveFor16Bit),
             AnsiArgument(languageCode).c_str());
}

void TIdapiInstLibrary::IncrementIDAPIUseCount() const {
  // The last pair of parentheses calls the procedure just looked up, which takes no arguments.
  library_.ProcedureAs<TIncrementIDAPIUseCountProc>("IncrementIDAPIUseCount")();
}

}  // namespace dbengine
