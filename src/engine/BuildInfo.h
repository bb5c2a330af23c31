#pragma once

#include <string>

#include "base/Persistent.h"

namespace engine {

// The build settings the installer carries with the project. The build itself takes its
// directory from BUILD.INF; these travel with the project for the tools that read them.
class TBuildInfo : public base::TPersistent {
 public:
  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  const std::string& AppName() const { return appName_; }
  void SetAppName(const std::string& value) { appName_ = value; }
  const std::string& AppURL() const { return appURL_; }
  void SetAppURL(const std::string& value) { appURL_ = value; }
  const std::string& BuildDirectory() const { return buildDirectory_; }
  void SetBuildDirectory(const std::string& value) { buildDirectory_ = value; }
  const std::string& CredentialsFile() const { return credentialsFile_; }
  void SetCredentialsFile(const std::string& value) { credentialsFile_ = value; }
  const std::string& OCXName() const { return ocxName_; }
  void SetOCXName(const std::string& value) { ocxName_ = value; }
  const std::string& PrivateKeyFile() const { return privateKeyFile_; }
  void SetPrivateKeyFile(const std::string& value) { privateKeyFile_ = value; }
  bool SignCode() const { return signCode_; }
  void SetSignCode(bool value) { signCode_ = value; }
  const std::string& URLPath() const { return urlPath_; }
  void SetURLPath(const std::string& value) { urlPath_ = value; }

  // Copies another TBuildInfo; any other source raises EConvertError.
  void Assign(const base::TPersistent& source) override;

 private:
  std::string appName_;
  std::string appURL_;
  std::string buildDirectory_ = "c:\\build";
  std::string credentialsFile_;
  std::string ocxName_ = "qxsetup";
  std::string privateKeyFile_;
  bool signCode_ = false;
  std::string urlPath_;
};

}  // namespace engine
