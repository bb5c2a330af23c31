#pragma once

#include <string>

#include "base/Persistent.h"

namespace platform {

// The description of the installed product that the installer carries: its maker, its name
// (which also names the product's uninstall key) and its version.
class TInstallInformation : public base::TPersistent {
 public:
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  const std::string& CompanyName() const { return companyName_; }
  void SetCompanyName(const std::string& companyName) { companyName_ = companyName; }
  const std::string& ProductName() const { return productName_; }
  void SetProductName(const std::string& productName) { productName_ = productName; }
  // The name Windows shows in its list of installed programs; empty for the product name.
  const std::string& DisplayName() const { return displayName_; }
  void SetDisplayName(const std::string& displayName) { displayName_ = displayName; }
  const std::string& ShownName() const { return displayName_.empty() ? productName_ : displayName_; }
  const std::string& Version() const { return version_; }
  void SetVersion(const std::string& version) { version_ = version; }

  // Copies another TInstallInformation; any other source raises EConvertError.
  void Assign(const base::TPersistent& source) override;

 private:
  std::string companyName_ = "My Company";
  std::string productName_ = "My product";
  std::string displayName_;
  std::string version_ = "1.0";
};

}  // namespace platform
