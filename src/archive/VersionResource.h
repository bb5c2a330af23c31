#pragma once

#include <string>

#include "archive/VersionInfo.h"
#include "base/Component.h"

namespace archive {

// Reads the version resource of an executable or library into readable texts. Each change of the
// file, language or character set reads the file again at once, so VersionInfo always describes
// the current settings.
class TVersionResource : public base::TComponent {
 public:
  // Reads the program's own executable, in US English and the multilingual code page.
  explicit TVersionResource(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& fileName);
  TLanguage Language() const { return language_; }
  void SetLanguage(TLanguage language);
  TCharacterSet CharacterSet() const { return characterSet_; }
  void SetCharacterSet(TCharacterSet characterSet);
  TVersionInfo& VersionInfo() { return versionInfo_; }
  const TVersionInfo& VersionInfo() const { return versionInfo_; }

  // Fills VersionInfo from the file; a missing file, one without version information or a missing
  // string leaves the texts concerned empty. Never raises.
  void ReadVersionInfo();

  // Project text only stores the properties; the file is read once they are all set.
  void Loaded() override;

 private:
  std::string fileName_;
  TLanguage language_ = TLanguage::lnUSEnglish;
  TCharacterSet characterSet_ = TCharacterSet::csMultilingual;
  TVersionInfo versionInfo_;
};

}  // namespace archive
