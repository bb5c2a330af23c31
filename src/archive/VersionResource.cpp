/*
 * Keeps the version texts in step with three settings: file name, language and character set. The
 * setters, the constructor and Loaded all end in ReadVersionInfo, which fetches the data and has
 * FillVersionInfo turn it into texts. While the component is loading, the setters only store their
 * value, and Loaded then does a single read.
 */
#include "archive/VersionResource.h"

#include "archive/ProgramFile.h"
#include "archive/VersionData.h"
#include "archive/VersionInfoReading.h"
#include "base/ClassBuilder.h"

namespace archive {

TVersionResource::TVersionResource(base::TComponent* owner)
    : base::TComponent(owner), fileName_(ProgramFileName()) {
  ReadVersionInfo();
}

const base::TClassInfo& TVersionResource::StaticClassInfo() {
  using TSelf = TVersionResource;
  // ProgramFileName() is evaluated once, when this static is built. The cast on VersionInfo picks
  // the non-const overload, as the name alone would be ambiguous.
  static const base::TClassInfo info =
      base::TClassBuilder<TSelf>("TVersionResource", &base::TComponent::StaticClassInfo())
          // Stored only when it names another file than the program's own.
          .String("FileName", &TSelf::FileName, &TSelf::SetFileName, ProgramFileName())
          .Enumeration("Language", LanguageInfo(), &TSelf::Language, &TSelf::SetLanguage,
                       static_cast<int>(TLanguage::lnUSEnglish))
          .Enumeration("CharacterSet", CharacterSetInfo(), &TSelf::CharacterSet, &TSelf::SetCharacterSet,
                       static_cast<int>(TCharacterSet::csMultilingual))
          .Object("VersionInfo", static_cast<TVersionInfo& (TSelf::*)()>(&TSelf::VersionInfo))
          .Creatable()
          .Build();
  return info;
}

// Setting the same name again still reads the file. VersionReader's users depend on that to see a
// file that has changed since the last read.
void TVersionResource::SetFileName(const std::string& fileName) {
  fileName_ = fileName;
  if (!IsLoading()) ReadVersionInfo();
}

void TVersionResource::SetLanguage(TLanguage language) {
  language_ = language;
  if (!IsLoading()) ReadVersionInfo();
}

void TVersionResource::SetCharacterSet(TCharacterSet characterSet) {
  characterSet_ = characterSet;
  if (!IsLoading()) ReadVersionInfo();
}

void TVersionResource::Loaded() {
  base::TComponent::Loaded();
  ReadVersionInfo();
}

void TVersionResource::ReadVersionInfo() {
  try {
    const auto data = ReadVersionData(fileName_);
    FillVersionInfo(data.get(), LanguageCode(language_), CharacterSetCode(characterSet_), versionInfo_);
  } catch (const std::exception&) {
    // Reading never fails for the caller: what could not be read stays empty. The only failure
    // left here is running out of memory.
    versionInfo_.Clear();
  }
}

}  // namespace archive
