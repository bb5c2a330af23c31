/*
 * Fills a TVersionInfo from raw version data in two passes: first the numeric fixed part, then the
 * string table chosen by language and code page. The second pass runs only if the first found a
 * usable fixed part, and it may overwrite what the first one set.
 */
#include "archive/VersionInfoReading.h"

#include <cstdio>
#include <utility>

#include "archive/FixedFileInfo.h"

namespace archive {

std::string StringTableKey(uint16_t language, uint16_t codePage) {
  // Two groups of four digits and the terminating zero; a uint16_t never needs more than four, so
  // the key always fits. 1033 and 1252 give "040904E4".
  char key[9];
  std::snprintf(key, sizeof key, "%04X%04X", static_cast<unsigned>(language),
                static_cast<unsigned>(codePage));
  return key;
}

void FillVersionInfo(const TVersionData* data, uint16_t language, uint16_t codePage, TVersionInfo& info) {
  // Clearing comes before the early returns, so each of them leaves no text of a previously read
  // file behind.
  info.Clear();
  if (data == nullptr) return;
  const auto root = data->QueryBytes("\\");
  if (!root) return;
  const auto fixed = ParseFixedFileInfo(*root);
  if (!fixed) return;
  info.SetField(TVersionInfo::viFileVersion, DottedVersion(fixed->fileVersionMS, fixed->fileVersionLS));
  info.SetField(TVersionInfo::viProductVersion,
                DottedVersion(fixed->productVersionMS, fixed->productVersionLS));
  info.SetField(TVersionInfo::viFileOS, FileOSText(fixed->fileOS));
  info.SetField(TVersionInfo::viFileType, FileTypeText(fixed->fileType));
  info.SetField(TVersionInfo::viFileSubType, FileSubTypeText(fixed->fileType, fixed->fileSubtype));

  // FileVersion is left out of this list, which is what keeps the numeric version in place.
  static const std::pair<const char*, TVersionInfo::TField> kStrings[] = {
      {"Comment", TVersionInfo::viComment},
      {"CompanyName", TVersionInfo::viCompanyName},
      {"FileDescription", TVersionInfo::viFileDescription},
      {"InternalName", TVersionInfo::viInternalName},
      {"LegalCopyright", TVersionInfo::viLegalCopyright},
      {"LegalTradeMarks", TVersionInfo::viLegalTradeMarks},
      {"OriginalFileName", TVersionInfo::viOriginalFileName},
      {"PrivateBuild", TVersionInfo::viPrivateBuild},
      {"ProductName", TVersionInfo::viProductName},
      {"ProductVersion", TVersionInfo::viProductVersion},
      {"SpecialBuild", TVersionInfo::viSpecialBuild},
  };
  const std::string prefix = "\\StringFileInfo\\" + StringTableKey(language, codePage) + "\\";
  for (const auto& [name, field] : kStrings) {
    // A string that is not found leaves its field alone: empty, or for ProductVersion the numeric
    // version set above.
    if (auto text = data->QueryText(prefix + name)) info.SetField(field, std::move(*text));
  }
}

}  // namespace archive
