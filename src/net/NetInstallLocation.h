#pragma once

#include "base/WindowsApi.h"

#include <wininet.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Component.h"
#include "net/LoginInformation.h"
#include "net/WinInetLibrary.h"
#include "platform/Library.h"

namespace net {

// Told of every chunk a download receives: the remote file, the bytes of this chunk, the bytes so
// far, the size the server announced (0 when it announced none) and the chunk itself.
using TDataReceivedEvent =
    std::function<void(base::TPersistent* sender, const std::string& fileName, int32_t bytes,
                       int32_t totalBytes, int32_t fileSize, const uint8_t* buffer)>;

// A server that holds files of a net distribution: it fetches single files over FTP or HTTP into
// local files through WinINet, which it loads at its first connection so that a setup without
// net files runs where the library is missing. Session and connection stay open between
// downloads.
class TCustomNetInstallLocation : public base::TComponent {
 public:
  explicit TCustomNetInstallLocation(base::TComponent* owner);
  ~TCustomNetInstallLocation() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TCustomLoginInformation& LoginInformation() { return *loginInformation_; }
  const TCustomLoginInformation& LoginInformation() const { return *loginInformation_; }

  // The location's own data-received handler.
  const TDataReceivedEvent& OnDataReceived() const { return onDataReceived_; }
  void SetOnDataReceived(TDataReceivedEvent handler) { onDataReceived_ = std::move(handler); }
  // The handler of the file-related object being downloaded, called after the location's own.
  void SetDownloadDataReceived(TDataReceivedEvent handler) { downloadDataReceived_ = std::move(handler); }

  // Loads WinInet (see WinInetLibraryPath) and looks up its procedures. Raises
  // ENIL_FailLoadWININET when the library cannot be loaded, ENIL_FailLoadDLLProc when a procedure
  // is missing.
  virtual void LoadWinInet();
  virtual void AssignLoginInformation(const TCustomLoginInformation& source);
  // Makes sure that the library is bound and a session and a connection are open; for FTP, sets
  // the server's current directory to the login's Directory on every call. A Hostname of the form
  // "host:port" names a port other than the protocol's own.
  virtual void Connect();
  // Fetches remoteName from the login's directory into localFile, which it creates: a file,
  // directory or link already under that name makes it fail (EFileStreamError) untouched. A
  // download stopped by the download-abort flag returns normally and leaves the partial file.
  // With expectedSize (the size the setup's manifest records) the file must have exactly that
  // many bytes; without it, an HTTP file must have the length the server announced. A server that
  // sends more fails the download before the excess is written (ENIL_ReadFile), one that sends
  // less fails it at the end, also over FTP, whose size the server does not announce.
  virtual void Download(const std::string& remoteName, const std::string& localFile,
                        std::optional<int64_t> expectedSize = std::nullopt);

  // Closes the connection, then the session.
  void Disconnect();

  bool IsWinInetBound() const { return winInetBound_; }
  bool HasSession() const { return session_ != nullptr; }
  bool HasConnection() const { return connection_ != nullptr; }

 private:
  void DownloadFtp(std::optional<int64_t> expectedSize);
  void DownloadHttp(std::optional<int64_t> expectedSize);
  void CheckHttpStatus();
  int64_t QueryFileSize();
  void ReadRemoteFile(std::optional<int64_t> expectedSize);
  void CloseRemoteFile();
  void ReportData(int32_t bytes, int32_t total, int32_t fileSize, const uint8_t* buffer);
  bool IsHttp() const { return loginInformation_->Protocol() == TInternetProtocol::ipHTTP; }

  bool winInetBound_ = false;
  std::string localFile_;
  HINTERNET remoteFile_ = nullptr;
  std::optional<platform::TLibrary> library_;
  HINTERNET session_ = nullptr;
  HINTERNET connection_ = nullptr;
  std::string remoteName_;
  TWinInetProcedures procedures_;
  std::unique_ptr<TLoginInformation> loginInformation_;
  TDataReceivedEvent onDataReceived_;
  TDataReceivedEvent downloadDataReceived_;
};

// "/" for a path that is blank, otherwise path with every "\" turned into "/".
std::string RemotePath(const std::string& path);

// Whether a login says enough to connect: with Anonymous, a Hostname that is not blank; otherwise
// at least one of Hostname, Password and Username not blank.
bool IsFilledIn(const TCustomLoginInformation& login);

}  // namespace net
