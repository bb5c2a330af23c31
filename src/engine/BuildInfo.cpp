/*
 * Describes the build settings to the class information system and copies them between objects.
 * StaticClassInfo ties each published name to its getter and setter, and Assign copies the fields
 * behind them, so a new setting needs a line in both.
 */
#include "engine/BuildInfo.h"

#include "base/ClassBuilder.h"

namespace engine {

const base::TClassInfo& TBuildInfo::StaticClassInfo() {
  using C = TBuildInfo;
  // Built on the first call and shared afterwards. The defaults "c:\\build" and "qxsetup" repeat
  // the fields' initial values in the class and must change together with them.
  static const base::TClassInfo info =
      base::TClassBuilder<C>("TBuildInfo", &base::TPersistent::StaticClassInfo())
          .String("AppName", &C::AppName, &C::SetAppName)
          .String("AppURL", &C::AppURL, &C::SetAppURL)
          .String("BuildDirectory", &C::BuildDirectory, &C::SetBuildDirectory, "c:\\build")
          .String("CredentialsFile", &C::CredentialsFile, &C::SetCredentialsFile)
          .String("OCXName", &C::OCXName, &C::SetOCXName, "qxsetup")
          .String("PrivateKeyFile", &C::PrivateKeyFile, &C::SetPrivateKeyFile)
          .Boolean("SignCode", &C::SignCode, &C::SetSignCode)
          .String("URLPath", &C::URLPath, &C::SetURLPath)
          .Build();
  return info;
}

void TBuildInfo::Assign(const base::TPersistent& source) {
  // The cast gives null for a source of another class, which is left to the base class.
  const auto* other = dynamic_cast<const TBuildInfo*>(&source);
  if (other == nullptr) {
    base::TPersistent::Assign(source);
    return;
  }
  appName_ = other->appName_;
  appURL_ = other->appURL_;
  buildDirectory_ = other->buildDirectory_;
  credentialsFile_ = other->credentialsFile_;
  ocxName_ = other->ocxName_;
  privateKeyFile_ = other->privateKeyFile_;
  signCode_ = other->signCode_;
  urlPath_ = other->urlPath_;
}

}  // namespace engine
