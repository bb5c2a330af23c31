/*
 * Reads a file's version information and looks for one entry in the string table of its first
 * translation.
 */
#include "model/OleSelfRegister.h"

#include "archive/VersionData.h"
#include "archive/VersionInfoReading.h"
#include "base/Exceptions.h"

namespace model {

bool SourceHasOleSelfRegister(const std::string& path) {
  try {
    const std::unique_ptr<archive::TVersionData> data = archive::ReadVersionData(path);
    if (!data) return false;
    const std::vector<archive::TTranslation> translations = archive::Translations(*data);
    if (translations.empty()) return false;
    const archive::TTranslation& first = translations.front();
    const std::string entry =
        "\\StringFileInfo\\" + archive::StringTableKey(first.language, first.codePage) + "\\OLESelfRegister";
    // The presence of the entry decides; its text is not looked at, so even an empty one counts.
    return data->QueryText(entry).has_value();
  } catch (const base::Exception&) {
    // A file that cannot be read counts as one without the entry.
    return false;
  }
}

}  // namespace model
