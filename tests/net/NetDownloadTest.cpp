// Downloads from the HTTP and FTP servers that servers.sh runs on 127.0.0.1 for the test run; the
// directory it serves from comes in NET_SERVERS_DIR.
#include "base/WindowsApi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/FileStream.h"
#include "net/NetErrors.h"
#include "net/NetInstallLocation.h"
#include "net/NetLocations.h"
#include "net/WinInetLibrary.h"
#include "platform/SystemFolders.h"
#include "support/TempDirectory.h"

namespace net {
namespace {

// The content make_fixtures.py gives the archive files.
std::string PatternBytes(size_t size) {
  std::string bytes(size, '\0');
  // The term i / 251 breaks the period of 256 that i * 7 alone would have. Byte 0 is 0, but byte
  // 8192 is 32 (57344 & 0xFF is 0, plus 8192 / 251 = 32), so chunks of 8,192 bytes that are lost,
  // repeated or swapped show up in a comparison.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

// At no more than 8,192 bytes a chunk this takes at least 37 reports. The error texts expected
// below spell the number out, so they have to change with it.
constexpr size_t kArchiveSize = 300000;
constexpr size_t kRootFileSize = 20000;

// The servers' directory as the Windows side sees it (the root of the Unix file system is Z:).
std::string ServersDirectory() {
  // An unset variable gives an empty string here, which SetUp turns into a failure before a test
  // body runs.
  const char* dir = std::getenv("NET_SERVERS_DIR");
  if (dir == nullptr) return {};
  std::string path = std::string("Z:") + dir;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

std::string ServerHost(const char* protocol) {
  // For "http" this reads http.port in the servers' directory; the text of that file becomes the
  // port part of the host.
  std::string portFile = ServersDirectory() + "\\" + protocol + ".port";
  return "127.0.0.1:" + testsupport::ReadTextFile(portFile);
}

// 127.0.0.1 on a port that nobody listens on (servers.sh took one and let it go).
std::string RefusingHost() {
  return ServerHost("refused");
}

// One call of the data handler. The chunk is a copy of the bytes, since the handler is handed just
// a pointer to them.
struct Report {
  std::string fileName;
  int32_t bytes;
  int32_t totalBytes;
  // The size of the whole file as the location reported it, 0 when an HTTP server sent no length.
  int32_t fileSize;
  std::string chunk;
};

class NetDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to look for
    // port files under an empty path.
    ASSERT_FALSE(ServersDirectory().empty()) << "NET_SERVERS_DIR is not set";
    SetDownloadAbort(false);
  }
  void TearDown() override {
    // The abort flag belongs to no single location. AbortFlagStopsAndLeavesThePartialFile leaves
    // it raised, which would stop the downloads of a later test in the same process.
    SetDownloadAbort(false);
    // LibraryThatCannotBeLoadedOrLacksProcedures leaves the path on another DLL, which must not
    // carry over into the next test.
    SetWinInetLibraryPath("");
  }

  void UseHttp(TCustomNetInstallLocation& location, const std::string& directory) {
    // The login's Anonymous setting is left as it is, which is true for a new location; a test
    // that logs on as a user changes it after this call.
    TCustomLoginInformation& login = location.LoginInformation();
    login.SetProtocol(TInternetProtocol::ipHTTP);
    login.SetHostname(ServerHost("http"));
    login.SetDirectory(directory);
  }
  void UseFtp(TCustomNetInstallLocation& location, const std::string& directory) {
    TCustomLoginInformation& login = location.LoginInformation();
    login.SetProtocol(TInternetProtocol::ipFTP);
    login.SetHostname(ServerHost("ftp"));
    login.SetDirectory(directory);
  }
  // Reports pile up in reports_ and are not cleared between downloads. A test that downloads twice
  // with the same location has to check the reports before the second download.
  void Record(TCustomNetInstallLocation& location) {
    location.SetOnDataReceived([this, &location](base::TPersistent* sender, const std::string& fileName,
                                                 int32_t bytes, int32_t total, int32_t fileSize,
                                                 const uint8_t* buffer) {
      EXPECT_EQ(sender, &location);
      // The length is given explicitly because the pattern contains zero bytes, at which a string
      // built from the pointer alone would end.
      reports_.push_back({fileName, bytes, total, fileSize,
                          std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(bytes))});
    });
  }
  // The reports fit together: chunk by chunk of at most 8,192 bytes, running totals, the chunks
  // in order making up expected.
  void ExpectChunkedReports(const std::string& remoteName, const std::string& expected) {
    // A fatal assertion in a helper returns from the helper alone; the calling test carries on
    // with its next check.
    ASSERT_GT(reports_.size(), 1u);
    std::string joined;
    for (const auto& report : reports_) {
      EXPECT_EQ(report.fileName, remoteName);
      EXPECT_GT(report.bytes, 0);
      EXPECT_LE(report.bytes, 8192);
      joined += report.chunk;
      // The chunk is joined first, so the total has to include the current one: two full chunks
      // give 8192 and then 16384.
      EXPECT_EQ(report.totalBytes, static_cast<int32_t>(joined.size()));
    }
    // Compared inside EXPECT_TRUE so that a mismatch does not print both files' contents.
    EXPECT_TRUE(joined == expected) << "the reported chunks differ from the file";
  }

  testsupport::TempDirectory temp_;
  std::vector<Report> reports_;
};

// Runs action and returns the text of the E it throws. An exception of another type passes through
// and fails the test in GoogleTest, so the type is checked along with the text.
template <class E>
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const E& e) {
    return e.what();
  }
  // FAIL cannot be used here: it returns without a value, and this function returns a string. The
  // caller goes on with an empty message.
  ADD_FAILURE() << "no error";
  return {};
}

TEST_F(NetDownloadTest, HttpFileArrivesWholeWithProgressPerChunk) {
  TCustomNetInstallLocation location(nullptr);
  UseHttp(location, "pub\\files");
  Record(location);
  std::string local = temp_ / "archive.1";
  location.Download("archive.1", local);

  EXPECT_TRUE(testsupport::ReadTextFile(local) == PatternBytes(kArchiveSize));
  ExpectChunkedReports("archive.1", PatternBytes(kArchiveSize));
  // The announced length is known before the first chunk is reported, so even the first report
  // carries the full size.
  for (const auto& report : reports_) EXPECT_EQ(report.fileSize, static_cast<int32_t>(kArchiveSize));
  EXPECT_EQ(MessageLocation(), &location);

  // Session and connection stay for the next download.
  EXPECT_TRUE(location.HasConnection());
  // A new local name is needed, as a download refuses a file that already exists.
  location.Download("archive.1", temp_ / "again.1");
  EXPECT_TRUE(testsupport::ReadTextFile(temp_ / "again.1") == PatternBytes(kArchiveSize));
}

TEST_F(NetDownloadTest, FtpFileArrivesWholeFromItsDirectory) {
  TCustomNetInstallLocation location(nullptr);
  UseFtp(location, "pub\\files");
  Record(location);
  std::string local = temp_ / "archive.1";
  location.Download("archive.1", local);

  EXPECT_TRUE(testsupport::ReadTextFile(local) == PatternBytes(kArchiveSize));
  ExpectChunkedReports("archive.1", PatternBytes(kArchiveSize));
  // The size is what the server had ready when asked, the same in every report.
  for (const auto& report : reports_) {
    // No exact size is expected here, unlike over HTTP: the value may be smaller than the file,
    // but it must be positive and must not change during the download.
    EXPECT_GT(report.fileSize, 0);
    EXPECT_EQ(report.fileSize, reports_.front().fileSize);
  }

  // The relative directory is set once per connection: the next download on the same connection
  // is not looked for in pub/files/pub/files.
  EXPECT_TRUE(location.HasConnection());
  location.Download("archive.1", temp_ / "again.1");
  EXPECT_TRUE(testsupport::ReadTextFile(temp_ / "again.1") == PatternBytes(kArchiveSize));
}

TEST_F(NetDownloadTest, BlankDirectoryIsTheServersRoot) {
  for (auto protocol : {TInternetProtocol::ipHTTP, TInternetProtocol::ipFTP}) {
    TCustomNetInstallLocation location(nullptr);
    if (protocol == TInternetProtocol::ipHTTP) {
      UseHttp(location, "");
    } else {
      UseFtp(location, "");
    }
    // Both rounds share the temporary directory, so each protocol needs a local name of its own.
    std::string local = temp_ / (protocol == TInternetProtocol::ipHTTP ? "http.1" : "ftp.1");
    location.Download("rootfile.1", local);
    EXPECT_TRUE(testsupport::ReadTextFile(local) == PatternBytes(kRootFileSize));
  }
}

TEST_F(NetDownloadTest, FtpUserAndPasswordLogOn) {
  TCustomNetInstallLocation location(nullptr);
  UseFtp(location, "pub\\files");
  // Anonymous has to be switched off for the user and password to count; UseFtp leaves it on.
  location.LoginInformation().SetAnonymous(false);
  location.LoginInformation().SetUsername("setup");
  location.LoginInformation().SetPassword("secret");
  std::string local = temp_ / "archive.1";
  location.Download("archive.1", local);
  EXPECT_TRUE(testsupport::ReadTextFile(local) == PatternBytes(kArchiveSize));
}

// A download goes only into a file it creates: whatever already has the name stays as it is.
TEST_F(NetDownloadTest, AFileAlreadyThereUnderTheLocalNameIsNeverWrittenThrough) {
  TCustomNetInstallLocation location(nullptr);
  UseHttp(location, "pub\\files");
  const std::string local = temp_ / "prepared.1";
  testsupport::WriteTextFile(local, "somebody's");
  // The error comes from creating the local file, so it is the file stream's type and not one of
  // the net errors, and its text names the local path.
  const std::string message =
      MessageOf<base::EFileStreamError>([&] { location.Download("archive.1", local); });
  EXPECT_NE(message.find(local), std::string::npos) << message;
  EXPECT_EQ(testsupport::ReadTextFile(local), "somebody's");
}

TEST_F(NetDownloadTest, HttpWithoutContentLengthReportsSizeZero) {
  TCustomNetInstallLocation location(nullptr);
  // The nolength prefix leads to the same archive, but the server's answer then announces no
  // length.
  UseHttp(location, "nolength\\pub\\files");
  Record(location);
  std::string local = temp_ / "archive.1";
  location.Download("archive.1", local);

  EXPECT_TRUE(testsupport::ReadTextFile(local) == PatternBytes(kArchiveSize));
  ExpectChunkedReports("archive.1", PatternBytes(kArchiveSize));
  // A missing length is not an error: the file arrives whole and the reports give 0 as its size.
  for (const auto& report : reports_) EXPECT_EQ(report.fileSize, 0);
}

TEST_F(NetDownloadTest, HttpServerStoppingInTheMiddleOfAFileIsAReadError) {
  TCustomNetInstallLocation location(nullptr);
  UseHttp(location, "pub\\cut");
  const std::string message =
      MessageOf<ENIL_ReadFile>([&] { location.Download("archive.1", temp_ / "archive.1"); });
  // rfind with position 0 can match just at the start, so this tests that the message begins with
  // the text; the error name and server details after it are left open.
  EXPECT_EQ(message.rfind("Could not read from file archive.1 on the server.", 0), 0u) << message;
}

// The size a download must come to: FTP announces none, so a server that stops early or sends too
// much is told from a whole file only by the size the setup recorded; HTTP's announced length
// serves when none was recorded. What is written never goes beyond the size.
TEST_F(NetDownloadTest, DownloadsMustComeToTheirSize) {
  struct TCase {
    TInternetProtocol protocol;
    std::string directory;
    // Without a value the download has no recorded size to go by and falls back on the length HTTP
    // announces.
    std::optional<int64_t> expectedSize;
    std::string message;  // the start of the error's text, empty for a whole download
  };
  const std::string shortFile =
      "Could not read from file archive.1 on the server. Error message ERROR_INTERNET_CONNECTION_RESET.";
  const std::string longFile =
      "The server sent more than the 300000 bytes of the file archive.1. Error message "
      "ERROR_INTERNET_INCORRECT_FORMAT.";
  // The sizes 300001 and 299999 sit one byte to either side of the real 300000: the first makes
  // the whole file one byte short, the second makes its last byte one too many. The HTTP row with
  // 1000 shows that a recorded size goes before the announced length.
  const TCase cases[] = {
      {TInternetProtocol::ipFTP, "pub\\files", int64_t{300000}, ""},
      {TInternetProtocol::ipFTP, "pub\\cut", int64_t{300000}, shortFile},
      {TInternetProtocol::ipFTP, "pub\\long", int64_t{300000}, longFile},
      {TInternetProtocol::ipFTP, "pub\\files", int64_t{300001}, shortFile},
      {TInternetProtocol::ipFTP, "pub\\files", int64_t{299999},
       "The server sent more than the 299999 bytes of the file archive.1."},
      {TInternetProtocol::ipHTTP, "pub\\files", int64_t{300000}, ""},
      {TInternetProtocol::ipHTTP, "pub\\files", int64_t{1000},
       "The server sent more than the 1000 bytes of the file archive.1."},
      {TInternetProtocol::ipHTTP, "pub\\cut", std::nullopt, shortFile},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.directory + " " + std::to_string(c.expectedSize.value_or(-1)));
    TCustomNetInstallLocation location(nullptr);
    if (c.protocol == TInternetProtocol::ipHTTP) {
      UseHttp(location, c.directory);
    } else {
      UseFtp(location, c.directory);
    }
    // A download only creates its file: each case gets one of its own.
    const std::string local = temp_ / ("archive" + std::to_string(&c - cases) + ".1");
    if (c.message.empty()) {
      location.Download("archive.1", local, c.expectedSize);
      EXPECT_TRUE(testsupport::ReadTextFile(local) == PatternBytes(kArchiveSize));
      continue;
    }
    const std::string message =
        MessageOf<ENIL_ReadFile>([&] { location.Download("archive.1", local, c.expectedSize); });
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
    // The partial file stays on disk, but cut to the limit: with a size of 1000 it may hold at
    // most 1000 bytes, even though a single chunk can be up to 8,192.
    EXPECT_LE(testsupport::ReadTextFile(local).size(),
              static_cast<size_t>(c.expectedSize.value_or(kArchiveSize)));
  }
}

TEST_F(NetDownloadTest, AbortFlagStopsAndLeavesThePartialFile) {
  TCustomNetInstallLocation location(nullptr);
  UseHttp(location, "pub\\files");
  std::vector<std::string> order;
  location.SetOnDataReceived(
      [&](base::TPersistent*, const std::string&, int32_t bytes, int32_t, int32_t, const uint8_t* buffer) {
        order.push_back("location");
        reports_.push_back({"", bytes, 0, 0,
                            std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(bytes))});
      });
  location.SetDownloadDataReceived(
      [&](base::TPersistent*, const std::string&, int32_t, int32_t, int32_t, const uint8_t*) {
        order.push_back("download");
        // The location's handler runs first and has already recorded the current chunk, so a count
        // of 3 means the flag goes up while the third chunk is being reported.
        if (reports_.size() == 3) SetDownloadAbort(true);
      });
  std::string local = temp_ / "archive.1";
  // An abort is not an error: Download returns normally, without an exception.
  location.Download("archive.1", local);

  EXPECT_EQ(order, (std::vector<std::string>{"location", "download", "location", "download", "location",
                                             "download"}));
  // The chunk seen when the flag went up is not written.
  std::string written = reports_[0].chunk + reports_[1].chunk;
  EXPECT_TRUE(testsupport::ReadTextFile(local) == written);
  EXPECT_TRUE(written == PatternBytes(written.size()));
}

TEST_F(NetDownloadTest, MissingFilesAndErrorPages) {
  struct Case {
    TInternetProtocol protocol;
    const char* remoteName;
    // Tells when the failure is noticed. For missing.1 over HTTP it comes before the local file is
    // created; in the other rows the file has been created by then and stays behind.
    bool createsLocalFile;
    const char* errorName;
    const char* response;
  };
  const Case cases[] = {
      {TInternetProtocol::ipHTTP, "missing.1", false, "Unregistered error code", "No server response"},
      {TInternetProtocol::ipHTTP, "looks404.txt", true, "Unregistered error code", "No server response"},
      {TInternetProtocol::ipHTTP, "empty.1", true, "Unregistered error code", "No server response"},
      {TInternetProtocol::ipFTP, "empty.1", true, "Unregistered error code",
       "125 Data connection already open. Transfer starting."},
  };
  for (const auto& c : cases) {
    TCustomNetInstallLocation location(nullptr);
    if (c.protocol == TInternetProtocol::ipHTTP) {
      UseHttp(location, "pub\\files");
    } else {
      UseFtp(location, "pub\\files");
    }
    // The protocol's number is part of the name because empty.1 is fetched over both protocols,
    // and the second download would otherwise meet the first one's file.
    std::string local =
        temp_ / (std::string("local-") + std::to_string(static_cast<int>(c.protocol)) + c.remoteName);
    std::string message = MessageOf<ENIL_FileNotFound>([&] { location.Download(c.remoteName, local); });
    EXPECT_EQ(message, std::string("Could not find the file ") + c.remoteName +
                           " on the server. Error message " + c.errorName + ". Server " +
                           location.LoginInformation().Hostname() + ". Response from server " + c.response);
    EXPECT_EQ(base::FileExists(local), c.createsLocalFile) << c.remoteName;
  }
}

TEST_F(NetDownloadTest, FtpMissingDirectoryNamesTheServersAnswer) {
  TCustomNetInstallLocation location(nullptr);
  UseFtp(location, "pub\\nothere");
  // The directory is set before the file is asked for, so the error is about the directory and
  // gives its remote form, with a slash in place of the backslash.
  std::string message = MessageOf<ENIL_FTPSetDir>([&] { location.Download("archive.1", temp_ / "a.1"); });
  EXPECT_EQ(message,
            "Cannot set directory on server to pub/nothere. Error message "
            "ERROR_INTERNET_EXTENDED_ERROR. Server " +
                location.LoginInformation().Hostname() +
                ". Response from server 550 No such file or directory.");
  // The connection without its directory is not kept: a later attempt sets it on a new one.
  EXPECT_FALSE(location.HasConnection());
}

TEST_F(NetDownloadTest, FtpWrongPasswordAndRefusedHostCannotConnect) {
  TCustomNetInstallLocation location(nullptr);
  UseFtp(location, "");
  location.LoginInformation().SetAnonymous(false);
  location.LoginInformation().SetUsername("setup");
  location.LoginInformation().SetPassword("wrong");
  std::string host = location.LoginInformation().Hostname();
  // Connect alone is enough to log on, so a wrong password shows up before a file is requested.
  EXPECT_EQ(MessageOf<ENIL_OpenService>([&] { location.Connect(); }),
            "Cannot connect to host " + host + ". Error message ERROR_INTERNET_LOGIN_FAILURE. Server " +
                host + ". Response from server 530 Authentication failed.");

  TCustomNetInstallLocation refusing(nullptr);
  refusing.LoginInformation().SetProtocol(TInternetProtocol::ipFTP);
  refusing.LoginInformation().SetHostname(RefusingHost());
  // The server's last response is the thread's, here still the one of the failed logon above.
  std::string refused = MessageOf<ENIL_OpenService>([&] { refusing.Connect(); });
  EXPECT_EQ(refused, "Cannot connect to host " + RefusingHost() +
                         ". Error message ERROR_INTERNET_CANNOT_CONNECT. Server " + RefusingHost() +
                         ". Response from server 530 Authentication failed.");
}

TEST_F(NetDownloadTest, LibraryThatCannotBeLoadedOrLacksProcedures) {
  TCustomNetInstallLocation location(nullptr);
  UseHttp(location, "");
  // The test puts no such file into its temporary directory, so loading the library fails.
  SetWinInetLibraryPath(temp_ / "WININET.DLL");
  EXPECT_EQ(MessageOf<ENIL_FailLoadWININET>([&] { location.Connect(); }),
            "Failed to load the Wininet.dll. If this is a hybrid installation, you might want to include the "
            "WININET.DLL file in the PresetupFiles property of the TInstall component");
  EXPECT_FALSE(location.IsWinInetBound());

  // kernel32.dll does load but has none of the WinINet procedures, which leads to the second
  // error. That Connect tries this path at all shows that the failed attempt before it left
  // nothing bound.
  SetWinInetLibraryPath(platform::SystemFolder() + "\\kernel32.dll");
  // The text says WININET.DLL whichever library the path names.
  EXPECT_EQ(MessageOf<ENIL_FailLoadDLLProc>([&] { location.Connect(); }),
            "Failed to load the procedure InternetGetLastResponseInfo from WININET.DLL");
  EXPECT_FALSE(location.IsWinInetBound());
}

}  // namespace
}  // namespace net
