/*
 * Keeps the engine's installation library listed among the installer's presetup files: the group
 * adds it when created at design time and takes it out when destroyed. Adding compares full paths,
 * while removal looks for the file name alone, so an entry from another directory goes too.
 */
#include "dbengine/PresetupFiles.h"

#include "base/Strings.h"
#include "base/TextCompare.h"
#include "dbengine/DbEngineErrors.h"
#include "dbengine/IdapiInstLibrary.h"
#include "model/InstallContainer.h"
#include "model/InstallFileSystem.h"

namespace dbengine {

void AddIdapiInstToPresetupFiles(base::TStringList& presetupFiles) {
  const std::string toolkit = model::FindToolkitDirectory(false);
  if (toolkit.empty()) {
    throw IEInstallBDE(
        "Cannot find the Tarvenic directory on the VCL search path. This directory contains the IDAPINST.DLL "
        "file. Add this file to the PresetupFiles property manually");
  }
  const std::string library = base::JoinPath(toolkit, kIdapiInstFileName);
  for (int i = 0; i < presetupFiles.Count(); ++i) {
    if (base::SameTextAscii(base::Trim(presetupFiles[i]), library)) return;
  }
  presetupFiles.Add(library);
}

void RemoveIdapiInstFromPresetupFiles(base::TStringList& presetupFiles) {
  // Runs backwards because each Delete moves the later lines down by one; counting up would skip
  // the line after a removed one.
  for (int i = presetupFiles.Count() - 1; i >= 0; --i) {
    if (model::UpperCaseText(presetupFiles[i]).find(kIdapiInstFileName) != std::string::npos) {
      presetupFiles.Delete(i);
    }
  }
}

}  // namespace dbengine
