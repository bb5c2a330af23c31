#pragma once

#include <initializer_list>
#include <string>

#include "base/FormatArg.h"

namespace loader {

// The languages the loading program speaks. It runs before the installer and its string tables,
// so it carries its few texts itself; a user of any other language reads English.
enum class TLoaderLanguage { english, russian };

// Each text the loading program shows. "%s" marks where a file, a directory or a reason goes, in
// the order the arguments are given; a reason is a lower-case phrase that completes a sentence.
enum class TLoaderText {
  caption,
  unpacking,
  ownFileNotFound,
  cannotStart,
  installerNotStarted,
  noTempDirectory,
  directoryNotCreated,
  everyNameTaken,
  cannotUnpackInto,
  diskFull,
  setupDamaged,
  setupUnreadable,
  archiveFileUnreadable,
  archiveFileUnchecked,
  tooShort,
  endUnreadable,
  certificateTableOutside,
  dataAfterCertificateTable,
  noSignature,
  setupArchiveOutside,
  filesArchiveOutside,
  archiveBesideMissing,
  archiveBesideForeign,
  archiveHoldsNoFiles,
  archiveClaimsVolumeSet,
  memberOutside,
  archiveUnreadable,
  archiveNotUnpacked,
  dataCorrupt,
  memberEndsEarly,
  count
};

// The language of the user's interface (GetUserDefaultUILanguage), as the loader speaks it.
TLoaderLanguage UserLoaderLanguage();

// The text as the table holds it, placeholders unfilled.
const char* LoaderTextIn(TLoaderLanguage language, TLoaderText text);

// The text in the user's language with its placeholders filled in.
std::string LoaderText(TLoaderText text, std::initializer_list<base::TFormatArg> args = {});

}  // namespace loader
