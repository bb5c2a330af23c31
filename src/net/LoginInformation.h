#pragma once

#include <string>

#include "base/ClassInfo.h"
#include "base/Persistent.h"

namespace net {

class TCustomNetInstallLocation;

enum class TInternetProtocol { ipFTP, ipHTTP };
const base::TEnumInfo& InternetProtocolInfo();

// Where a net location finds its files and how it logs on: the server, the protocol, the
// directory that holds the files and the account. It belongs to one location.
class TCustomLoginInformation : public base::TPersistent {
 public:
  explicit TCustomLoginInformation(TCustomNetInstallLocation* location) : location_(location) {}

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TCustomNetInstallLocation* Location() const { return location_; }

  bool Anonymous() const { return anonymous_; }
  void SetAnonymous(bool anonymous) { anonymous_ = anonymous; }
  const std::string& Directory() const { return directory_; }
  void SetDirectory(const std::string& directory) { directory_ = directory; }
  const std::string& Hostname() const { return hostname_; }
  void SetHostname(const std::string& hostname) { hostname_ = hostname; }
  const std::string& Password() const { return password_; }
  void SetPassword(const std::string& password) { password_ = password; }
  TInternetProtocol Protocol() const { return protocol_; }
  void SetProtocol(TInternetProtocol protocol) { protocol_ = protocol; }
  const std::string& Username() const { return username_; }
  void SetUsername(const std::string& username) { username_ = username; }

  // Copies the six properties of another login information; the owning location stays.
  void Assign(const base::TPersistent& source) override;

 private:
  TCustomNetInstallLocation* location_;
  bool anonymous_ = true;
  std::string directory_;
  std::string hostname_;
  std::string password_;
  TInternetProtocol protocol_ = TInternetProtocol::ipHTTP;
  std::string username_;
};

// The login information as project text sees it.
class TLoginInformation : public TCustomLoginInformation {
 public:
  using TCustomLoginInformation::TCustomLoginInformation;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

}  // namespace net
