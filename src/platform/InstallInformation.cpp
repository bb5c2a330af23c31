/*
 * Describes the four product texts to the property system and copies them from one object to
 * another. The defaults given here repeat the member initialisers in the class, so the two must be
 * changed together.
 */
#include "platform/InstallInformation.h"

#include "base/ClassBuilder.h"

namespace platform {

const base::TClassInfo& TInstallInformation::StaticClassInfo() {
  // The defaults are the values after creation, so that the project writer leaves them out and an
  // emptied field is written.
  static const base::TClassInfo info =
      base::TClassBuilder<TInstallInformation>("TInstallInformation", &base::TPersistent::StaticClassInfo())
          .String("CompanyName", &TInstallInformation::CompanyName, &TInstallInformation::SetCompanyName,
                  "My Company")
          .String("DisplayName", &TInstallInformation::DisplayName, &TInstallInformation::SetDisplayName, "")
          .String("ProductName", &TInstallInformation::ProductName, &TInstallInformation::SetProductName,
                  "My product")
          .String("Version", &TInstallInformation::Version, &TInstallInformation::SetVersion, "1.0")
          .Build();
  return info;
}

void TInstallInformation::Assign(const base::TPersistent& source) {
  const auto* information = dynamic_cast<const TInstallInformation*>(&source);
  if (information == nullptr) {
    // The base class deals with a foreign source before any field here has changed.
    base::TPersistent::Assign(source);
    return;
  }
  // A new property needs a line here as well as in the class info, or copies would lose it. An
  // empty display name is copied as it is, so the copy also falls back to its product name.
  companyName_ = information->companyName_;
  productName_ = information->productName_;
  displayName_ = information->displayName_;
  version_ = information->version_;
}

}  // namespace platform
