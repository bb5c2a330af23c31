/*
 * Builds the class descriptions through which the login properties can be reached by name, and
 * copies one login into another. The custom class's description adds no properties;
 * TLoginInformation's names it as parent and adds six, each tied to its getter and setter.
 */
#include "net/LoginInformation.h"

#include "base/ClassBuilder.h"

namespace net {

const base::TEnumInfo& InternetProtocolInfo() {
  // Names follow the enumerators' order: ipHTTP has the value 1 and stands at position 1.
  static const base::TEnumInfo info{"TInternetProtocol", {"ipFTP", "ipHTTP"}};
  return info;
}

const base::TClassInfo& TCustomLoginInformation::StaticClassInfo() {
  static const base::TClassInfo info = base::TClassBuilder<TCustomLoginInformation>(
                                           "TCustomLoginInformation", &base::TPersistent::StaticClassInfo())
                                           .Build();
  return info;
}

void TCustomLoginInformation::Assign(const base::TPersistent& source) {
  // A source of another class gives null here and is left to the base class.
  const auto* login = dynamic_cast<const TCustomLoginInformation*>(&source);
  if (login == nullptr) {
    base::TPersistent::Assign(source);
    return;
  }
  anonymous_ = login->anonymous_;
  directory_ = login->directory_;
  hostname_ = login->hostname_;
  password_ = login->password_;
  protocol_ = login->protocol_;
  username_ = login->username_;
}

const base::TClassInfo& TLoginInformation::StaticClassInfo() {
  using TSelf = TLoginInformation;
  // The defaults true and ipHTTP repeat the member initialisers in the header; change both
  // together.
  static const base::TClassInfo info =
      base::TClassBuilder<TSelf>("TLoginInformation", &TCustomLoginInformation::StaticClassInfo())
          .Boolean("Anonymous", &TSelf::Anonymous, &TSelf::SetAnonymous, true)
          .String("Directory", &TSelf::Directory, &TSelf::SetDirectory)
          .String("Hostname", &TSelf::Hostname, &TSelf::SetHostname)
          .String("Password", &TSelf::Password, &TSelf::SetPassword)
          .Enumeration("Protocol", InternetProtocolInfo(), &TSelf::Protocol, &TSelf::SetProtocol,
                       static_cast<int>(TInternetProtocol::ipHTTP))
          .String("Username", &TSelf::Username, &TSelf::SetUsername)
          .Build();
  return info;
}

}  // namespace net
