/*
 * Checks two things: the lookup that turns a numeric error code into its symbolic name, and the
 * sentence that a failed FTP open builds around such a name. The sentence also takes the host from
 * the location last passed to SetMessageLocation, so that call has to come before the exception is
 * constructed.
 */
#include <gtest/gtest.h>

#include "net/NetErrors.h"
#include "net/NetInstallLocation.h"
#include "net/NetLocations.h"

namespace net {
namespace {

TEST(NetErrorCodeNameTest, NamesTheWinInetCodesAndNothingElse) {
  // Most unregistered codes here are direct neighbours of registered ones, such as 12000 before
  // 12001 or 12033 after 12032, so a lookup that accepted a range of codes would fail.
  const std::pair<uint32_t, const char*> cases[] = {
      {6, "ERROR_INVALID_HANDLE"},
      {12001, "ERROR_INTERNET_OUT_OF_HANDLES"},
      {12002, "ERROR_INTERNET_TIMEOUT"},
      {12029, "ERROR_INTERNET_CANNOT_CONNECT"},
      {12031, "ERROR_INTERNET_CONNECTION_RESET"},
      {12032, "ERROR_INTERNET_FORCE_RETRY"},
      {12036, "ERROR_INTERNET_HANDLE_EXISTS"},
      {12041, "ERROR_INTERNET_MIXED_SECURITY"},
      {12110, "ERROR_FTP_TRANSFER_IN_PROGRESS"},
      {12111, "ERROR_FTP_DROPPED"},
      {12130, "ERROR_GOPHER_PROTOCOL_ERROR"},
      {12138, "ERROR_GOPHER_UNKNOWN_LOCATOR"},
      {12150, "ERROR_HTTP_HEADER_NOT_FOUND"},
      {12155, "ERROR_HTTP_HEADER_ALREADY_EXISTS"},
      {0, "Unregistered error code"},
      {5, "Unregistered error code"},
      {12000, "Unregistered error code"},
      {12033, "Unregistered error code"},
      {12037, "Unregistered error code"},
      {12112, "Unregistered error code"},
      {12139, "Unregistered error code"},
      {12156, "Unregistered error code"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(NetErrorCodeName(code), name) << code;
}

TEST(NetErrorTextTest, NamesTheHostOfTheLocationThatConnectedLast) {
  TCustomNetInstallLocation location(nullptr);
  location.LoginInformation().SetHostname("files.example");
  SetMessageLocation(&location);
  ENIL_FTPOpenFile error(12029, "Cannot open file a.1 on server");
  EXPECT_STREQ(error.what(),
               "Cannot open file a.1 on server. Error message ERROR_INTERNET_CANNOT_CONNECT. Server "
               "files.example. Response from server No server response");
  // The location is a local object, so its pointer is withdrawn before the object goes out of
  // scope.
  SetMessageLocation(nullptr);
}

}  // namespace
}  // namespace net
