#include "net/NetInstallLocation.h"

#include <limits>
#include <vector>

#include "base/ClassBuilder.h"
#include "base/FileStream.h"
#include "base/Format.h"
#include "base/MessageLoopHook.h"
#include "base/Strings.h"
#include "net/NetErrors.h"
#include "net/NetLocations.h"

namespace net {

namespace {

constexpr DWORD kChunkSize = 8192;
// The HTTP content length arrives as text in a buffer of this many characters.
constexpr DWORD kContentLengthBufferSize = 33;
// How much of the first HTTP chunk is searched for "404".
constexpr size_t kNotFoundProbeLength = 30;

// Blank as trimming sees it: nothing but spaces and control characters.
bool IsBlank(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) > ' ') return false;
  }
  return true;
}

DWORD LastError() {
  return GetLastError();
}

// A whole decimal number of at most 18 digits, which a 64-bit size holds, else 0.
int64_t ContentLength(const char* text) {
  std::string_view digits(text);
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 18) return 0;
  int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

int32_t Saturated(int64_t value) {
  return value > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                     : static_cast<int32_t>(value);
}

// Whether the start of a chunk (up to its first zero byte), upper-cased, holds "404".
bool LooksLikeNotFoundPage(const uint8_t* chunk, DWORD length) {
  std::string probe;
  for (size_t i = 0; i < length && i < kNotFoundProbeLength && chunk[i] != 0; ++i) {
    probe += static_cast<char>(chunk[i]);
  }
  return probe.find("404") != std::string::npos;
}

// The host and port of a Hostname: "host:port" names a port; anything else is a host on the
// protocol's own port. Only a single colon followed by digits counts, so that a bare IPv6
// address stays a host.
std::pair<std::string, INTERNET_PORT> HostAndPort(const std::string& hostname, INTERNET_PORT defaultPort) {
  size_t colon = hostname.find(':');
  if (colon == std::string::npos || hostname.find(':', colon + 1) != std::string::npos) {
    return {hostname, defaultPort};
  }
  std::string digits = hostname.substr(colon + 1);
  if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) {
    return {hostname, defaultPort};
  }
  unsigned long port = std::stoul(digits);
  if (port == 0 || port > 65535) return {hostname, defaultPort};
  return {hostname.substr(0, colon), static_cast<INTERNET_PORT>(port)};
}

}  // namespace

TCustomNetInstallLocation::TCustomNetInstallLocation(base::TComponent* owner)
    : base::TComponent(owner), loginInformation_(std::make_unique<TLoginInformation>(this)) {
  NetInstallLocations().Add(this);
}

TCustomNetInstallLocation::~TCustomNetInstallLocation() {
  if (MessageLocation() == this) SetMessageLocation(nullptr);
  Disconnect();
  if (library_) {
    library_.reset();
    winInetBound_ = false;
    // The shared response reader lives in the library; it goes with the last bound location.
    bool anotherBound = false;
    for (int i = 0; i < NetInstallLocations().Count(); ++i) {
      const TCustomNetInstallLocation* other = NetInstallLocations().Items(i);
      if (other != this && other->IsWinInetBound()) anotherBound = true;
    }
    if (!anotherBound) SetSharedResponseReader(nullptr);
  }
  loginInformation_.reset();
  if (InstallerNetLocation() == this) SetInstallerNetLocation(nullptr);
  NetInstallLocations().Remove(this);
}

const base::TClassInfo& TCustomNetInstallLocation::StaticClassInfo() {
  using TSelf = TCustomNetInstallLocation;
  static const base::TClassInfo info =
      base::TClassBuilder<TSelf>("TCustomNetInstallLocation", &base::TComponent::StaticClassInfo())
          .Object("LoginInformation",
                  static_cast<TCustomLoginInformation& (TSelf::*)()>(&TSelf::LoginInformation))
          .Build();
  return info;
}

void TCustomNetInstallLocation::LoadWinInet() {
  std::string path = WinInetLibraryPath();
  try {
    library_.emplace(path);
  } catch (const base::Exception&) {
    throw ENIL_FailLoadWININET(
        "Failed to load the Wininet.dll. If this is a hybrid installation, you might want to "
        "include the WININET.DLL file in the PresetupFiles property of the TInstall component");
  }
  TWinInetProcedures procedures;
  TInternetGetLastResponseInfoA reader = nullptr;
  try {
    reader = BindWinInetProcedures(library_->Handle(), procedures);
  } catch (...) {
    library_.reset();
    throw;
  }
  procedures_ = procedures;
  SetSharedResponseReader(reader);
  winInetBound_ = true;
}

void TCustomNetInstallLocation::AssignLoginInformation(const TCustomLoginInformation& source) {
  loginInformation_->Assign(source);
}

void TCustomNetInstallLocation::Connect() {
  SetMessageLocation(this);
  if (!winInetBound_) LoadWinInet();
  const TCustomLoginInformation& login = *loginInformation_;
  bool ftp = login.Protocol() == TInternetProtocol::ipFTP;
  if (session_ == nullptr) {
    session_ = procedures_.InternetOpenA(InternetAgentName().c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr,
                                         nullptr, 0);
    if (session_ == nullptr) throw ENIL_OpenSession(LastError(), "Cannot open internet connection");
  }
  if (connection_ == nullptr) {
    auto [host, port] =
        HostAndPort(login.Hostname(), ftp ? INTERNET_DEFAULT_FTP_PORT : INTERNET_DEFAULT_HTTP_PORT);
    const char* username = nullptr;
    const char* password = nullptr;
    if (!login.Anonymous()) {
      username = login.Username().c_str();
      password = login.Password().c_str();
    } else if (!ftp) {
      username = "";
      password = "";
    }
    connection_ = procedures_.InternetConnectA(session_, host.c_str(), port, username, password,
                                               ftp ? INTERNET_SERVICE_FTP : INTERNET_SERVICE_HTTP, 0, 0);
    if (connection_ == nullptr) {
      throw ENIL_OpenService(LastError(), base::Format("Cannot connect to host %s", {login.Hostname()}));
    }
    // Once per connection: a relative directory set again on a reused connection would be taken
    // from the one set before. A connection whose directory cannot be set is not kept, so that the
    // next attempt sets it on a new one.
    if (ftp) {
      std::string directory = RemotePath(login.Directory());
      if (!procedures_.FtpSetCurrentDirectoryA(connection_, directory.c_str())) {
        const DWORD error = LastError();
        procedures_.InternetCloseHandle(connection_);
        connection_ = nullptr;
        throw ENIL_FTPSetDir(error, base::Format("Cannot set directory on server to %s", {directory}));
      }
    }
  }
}

void TCustomNetInstallLocation::Download(const std::string& remoteName, const std::string& localFile,
                                         std::optional<int64_t> expectedSize) {
  Connect();
  localFile_ = localFile;
  remoteName_ = remoteName;
  if (IsHttp()) {
    DownloadHttp(expectedSize);
  } else {
    DownloadFtp(expectedSize);
  }
}

void TCustomNetInstallLocation::Disconnect() {
  if (connection_ != nullptr && procedures_.InternetCloseHandle(connection_)) connection_ = nullptr;
  if (session_ != nullptr && procedures_.InternetCloseHandle(session_)) session_ = nullptr;
}

void TCustomNetInstallLocation::DownloadFtp(std::optional<int64_t> expectedSize) {
  remoteFile_ =
      procedures_.FtpOpenFileA(connection_, remoteName_.c_str(), GENERIC_READ, FTP_TRANSFER_TYPE_BINARY, 0);
  if (remoteFile_ == nullptr) {
    throw ENIL_FTPOpenFile(LastError(), base::Format("Cannot open file %s on server", {remoteName_}));
  }
  ReadRemoteFile(expectedSize);
}

void TCustomNetInstallLocation::DownloadHttp(std::optional<int64_t> expectedSize) {
  std::string objectName = RemotePath(base::AddBackslash(loginInformation_->Directory())) + remoteName_;
  const char* acceptTypes[] = {nullptr};
  remoteFile_ = procedures_.HttpOpenRequestA(
      connection_, "GET", objectName.c_str(), nullptr, nullptr, acceptTypes,
      INTERNET_FLAG_RELOAD | INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_NO_CACHE_WRITE, 0);
  if (remoteFile_ == nullptr) {
    throw ENIL_HTTPOpenFile(LastError(), base::Format("Cannot open file %s on server", {remoteName_}));
  }
  static const char kHeaders[] = "Accept: */*\r\n\r\n";
  if (!procedures_.HttpSendRequestA(remoteFile_, kHeaders, sizeof(kHeaders) - 1, nullptr, 0)) {
    DWORD error = LastError();
    CloseRemoteFile();
    throw ENIL_HTTPSendRequest(error,
                               base::Format("Cannot send request for file %s to the server", {remoteName_}));
  }
  ReadRemoteFile(expectedSize);
}

// A server that answers with an error status sends an error page as the body; taking that page
// for the file would report a failed download as a success.
void TCustomNetInstallLocation::CheckHttpStatus() {
  DWORD status = 0;
  DWORD length = sizeof(status);
  // A status that cannot be read proves nothing about the body: the download fails rather than
  // take whatever came for the file.
  if (!procedures_.HttpQueryInfoA(remoteFile_, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status,
                                  &length, nullptr)) {
    throw ENIL_FailDataQuery(LastError(), base::Format("Could not query file %s on server", {remoteName_}));
  }
  if (status >= 400) {
    throw ENIL_FileNotFound(LastError(),
                            base::Format("Could not find the file %s on the server", {remoteName_}));
  }
}

int64_t TCustomNetInstallLocation::QueryFileSize() {
  if (!IsHttp()) {
    DWORD available = 0;
    if (!procedures_.InternetQueryDataAvailable(remoteFile_, &available, 0, 0)) {
      throw ENIL_FailDataQuery(LastError(), base::Format("Could not query file %s on server", {remoteName_}));
    }
    return available;
  }
  char buffer[kContentLengthBufferSize + 1] = {};
  DWORD length = kContentLengthBufferSize;
  if (!procedures_.HttpQueryInfoA(remoteFile_, HTTP_QUERY_CONTENT_LENGTH, buffer, &length, nullptr)) {
    DWORD error = LastError();
    if (error != ERROR_HTTP_HEADER_NOT_FOUND) {
      throw ENIL_FailDataQuery(error, base::Format("Could not query file %s on server", {remoteName_}));
    }
  }
  buffer[kContentLengthBufferSize] = '\0';
  return ContentLength(buffer);
}

void TCustomNetInstallLocation::ReadRemoteFile(std::optional<int64_t> expectedSize) {
  try {
    if (IsHttp()) CheckHttpStatus();
    const int64_t queried = QueryFileSize();
    // The handlers' size is an Integer: an HTTP length beyond it is no Integer and counts as 0.
    const int32_t fileSize =
        IsHttp() && queried > std::numeric_limits<int32_t>::max() ? 0 : Saturated(queried);
    // What the file must come to: the recorded size, else the length an HTTP server announced.
    // FTP announces none: the bytes available at the start are only what has arrived so far.
    std::optional<int64_t> wholeSize = expectedSize;
    if (!wholeSize && IsHttp() && queried > 0) wholeSize = queried;
    int64_t total = 0;
    {
      base::TFileStream local(localFile_, base::TFileOpenMode::fmCreateNew);
      std::vector<uint8_t> chunk(kChunkSize);
      auto readChunk = [&] {
        DWORD read = 0;
        if (!procedures_.InternetReadFile(remoteFile_, chunk.data(), kChunkSize, &read)) {
          throw ENIL_ReadFile(LastError(),
                              base::Format("Could not read from file %s on the server", {remoteName_}));
        }
        return read;
      };
      DWORD read = readChunk();
      if (IsHttp() && LooksLikeNotFoundPage(chunk.data(), read)) {
        throw ENIL_FileNotFound(LastError(),
                                base::Format("Could not find the file %s on the server", {remoteName_}));
      }
      while (read > 0) {
        if (wholeSize && total + read > *wholeSize) {
          throw ENIL_ReadFile(ERROR_INTERNET_INCORRECT_FORMAT,
                              base::Format("The server sent more than the %d bytes of the file %s",
                                           {*wholeSize, remoteName_}));
        }
        total += read;
        ReportData(static_cast<int32_t>(read), Saturated(total), fileSize, chunk.data());
        base::ProcessMessages();
        if (DownloadAbort()) break;
        if (local.Write(chunk.data(), read) < read) {
          throw ENIL_WriteDestFile("%s could not write to the local dest file %s", {Name(), localFile_});
        }
        read = readChunk();
      }
    }
    if (total < 1) {
      throw ENIL_FileNotFound(LastError(),
                              base::Format("Could not find the file %s on the server", {remoteName_}));
    }
    // A server that stops in the middle of a file closes the connection as if the file had
    // ended; the size tells the difference, and a cut file must not pass for the archive.
    if (wholeSize && total < *wholeSize && !DownloadAbort()) {
      throw ENIL_ReadFile(ERROR_INTERNET_CONNECTION_RESET,
                          base::Format("Could not read from file %s on the server", {remoteName_}));
    }
  } catch (...) {
    // The error that stopped the download is the one to report, not a failed close after it.
    if (remoteFile_ != nullptr) procedures_.InternetCloseHandle(remoteFile_);
    remoteFile_ = nullptr;
    throw;
  }
  CloseRemoteFile();
}

void TCustomNetInstallLocation::CloseRemoteFile() {
  if (remoteFile_ == nullptr) return;
  HINTERNET handle = remoteFile_;
  remoteFile_ = nullptr;
  if (!procedures_.InternetCloseHandle(handle)) {
    throw ENIL_FTPCloseFile(LastError(),
                            base::Format("Cannot close the file %s on the server", {remoteName_}));
  }
}

void TCustomNetInstallLocation::ReportData(int32_t bytes, int32_t total, int32_t fileSize,
                                           const uint8_t* buffer) {
  if (onDataReceived_) onDataReceived_(this, remoteName_, bytes, total, fileSize, buffer);
  if (downloadDataReceived_) downloadDataReceived_(this, remoteName_, bytes, total, fileSize, buffer);
}

std::string RemotePath(const std::string& path) {
  if (IsBlank(path)) return "/";
  std::string result = path;
  for (char& c : result) {
    if (c == '\\') c = '/';
  }
  return result;
}

bool IsFilledIn(const TCustomLoginInformation& login) {
  if (login.Anonymous()) return !IsBlank(login.Hostname());
  return !IsBlank(login.Hostname()) || !IsBlank(login.Password()) || !IsBlank(login.Username());
}

}  // namespace net
