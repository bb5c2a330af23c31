#pragma once

#include "base/StringList.h"

namespace dbengine {

// The installer's presetup files while a project with an engine group is edited: the group needs
// IDAPINST.DLL beside the setup program at install time.

// Adds the toolkit directory's IDAPINST.DLL unless the list names it already (ignoring case).
// Raises IEInstallBDE when the toolkit directory cannot be found.
void AddIdapiInstToPresetupFiles(base::TStringList& presetupFiles);

// Removes every line that contains "IDAPINST.DLL" (ignoring case).
void RemoveIdapiInstFromPresetupFiles(base::TStringList& presetupFiles);

}  // namespace dbengine
