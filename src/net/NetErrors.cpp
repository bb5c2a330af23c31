/*
 * Turns a WinInet error code and a caller's message into the full text of a network error. The
 * constructor of ENILWithServerText calls ComposeNetErrorText, so the host and the server's
 * response are looked up while the exception is being built, not when it is shown. The host is
 * that of the message location, which Connect sets, so with several locations the text names the
 * one that connected last.
 */
#include "net/NetErrors.h"

#include <array>
#include <utility>

#include "base/Format.h"
#include "net/NetLocations.h"
#include "net/WinInetLibrary.h"

namespace net {

namespace {

// The WinInet error codes that have a name of their own in messages.
constexpr std::array<std::pair<uint32_t, const char*>, 52> kErrorCodeNames{{
    {6, "ERROR_INVALID_HANDLE"},
    {12001, "ERROR_INTERNET_OUT_OF_HANDLES"},
    {12002, "ERROR_INTERNET_TIMEOUT"},
    {12003, "ERROR_INTERNET_EXTENDED_ERROR"},
    {12004, "ERROR_INTERNET_INTERNAL_ERROR"},
    {12005, "ERROR_INTERNET_INVALID_URL"},
    {12006, "ERROR_INTERNET_UNRECOGNIZED_SCHEME"},
    {12007, "ERROR_INTERNET_NAME_NOT_RESOLVED"},
    {12008, "ERROR_INTERNET_PROTOCOL_NOT_FOUND"},
    {12009, "ERROR_INTERNET_INVALID_OPTION"},
    {12010, "ERROR_INTERNET_BAD_OPTION_LENGTH"},
    {12011, "ERROR_INTERNET_OPTION_NOT_SETTABLE"},
    {12012, "ERROR_INTERNET_SHUTDOWN"},
    {12013, "ERROR_INTERNET_INCORRECT_USER_NAME"},
    {12014, "ERROR_INTERNET_INCORRECT_PASSWORD"},
    {12015, "ERROR_INTERNET_LOGIN_FAILURE"},
    {12016, "ERROR_INTERNET_INVALID_OPERATION"},
    {12017, "ERROR_INTERNET_OPERATION_CANCELLED"},
    {12018, "ERROR_INTERNET_INCORRECT_HANDLE_TYPE"},
    {12019, "ERROR_INTERNET_INCORRECT_HANDLE_STATE"},
    {12020, "ERROR_INTERNET_NOT_PROXY_REQUEST"},
    {12021, "ERROR_INTERNET_REGISTRY_VALUE_NOT_FOUND"},
    {12022, "ERROR_INTERNET_BAD_REGISTRY_PARAMETER"},
    {12023, "ERROR_INTERNET_NO_DIRECT_ACCESS"},
    {12024, "ERROR_INTERNET_NO_CONTEXT"},
    {12025, "ERROR_INTERNET_NO_CALLBACK"},
    {12026, "ERROR_INTERNET_REQUEST_PENDING"},
    {12027, "ERROR_INTERNET_INCORRECT_FORMAT"},
    {12028, "ERROR_INTERNET_ITEM_NOT_FOUND"},
    {12029, "ERROR_INTERNET_CANNOT_CONNECT"},
    {12030, "ERROR_INTERNET_CONNECTION_ABORTED"},
    {12031, "ERROR_INTERNET_CONNECTION_RESET"},
    {12032, "ERROR_INTERNET_FORCE_RETRY"},
    {12036, "ERROR_INTERNET_HANDLE_EXISTS"},
    {12041, "ERROR_INTERNET_MIXED_SECURITY"},
    {12110, "ERROR_FTP_TRANSFER_IN_PROGRESS"},
    {12111, "ERROR_FTP_DROPPED"},
    {12130, "ERROR_GOPHER_PROTOCOL_ERROR"},
    {12131, "ERROR_GOPHER_NOT_FILE"},
    {12132, "ERROR_GOPHER_DATA_ERROR"},
    {12133, "ERROR_GOPHER_END_OF_DATA"},
    {12134, "ERROR_GOPHER_INVALID_LOCATOR"},
    {12135, "ERROR_GOPHER_INCORRECT_LOCATOR_TYPE"},
    {12136, "ERROR_GOPHER_NOT_GOPHER_PLUS"},
    {12137, "ERROR_GOPHER_ATTRIBUTE_NOT_FOUND"},
    {12138, "ERROR_GOPHER_UNKNOWN_LOCATOR"},
    {12150, "ERROR_HTTP_HEADER_NOT_FOUND"},
    {12151, "ERROR_HTTP_DOWNLEVEL_SERVER"},
    {12152, "ERROR_HTTP_INVALID_SERVER_RESPONSE"},
    {12153, "ERROR_HTTP_INVALID_HEADER"},
    {12154, "ERROR_HTTP_INVALID_QUERY_REQUEST"},
    {12155, "ERROR_HTTP_HEADER_ALREADY_EXISTS"},
}};
// The array size is written out, so an entry added without raising 52 fails to compile, while a
// size larger than the list leaves null names at the end, which this check catches.
static_assert(kErrorCodeNames.back().second != nullptr, "every entry of the table is filled in");

}  // namespace

std::string NetErrorCodeName(uint32_t errorCode) {
  // A plain search from the front, so entries need no order. Codes in the gaps, such as 12033, and
  // 0 reach the fallback text.
  for (const auto& [code, name] : kErrorCodeNames) {
    if (code == errorCode) return name;
  }
  return "Unregistered error code";
}

// With code 12029, host "h" and no response, "Cannot open file a on server" becomes "Cannot open
// file a on server. Error message ERROR_INTERNET_CANNOT_CONNECT. Server h. Response from server No
// server response". Messages are passed without a final period because the format adds it.
std::string ComposeNetErrorText(const std::string& message, uint32_t errorCode) {
  std::string response = LastServerResponse();
  if (response.empty()) response = "No server response";
  // The message goes in as a value, not as part of the format, since it can hold file and host
  // names with a percent sign. Without a message location the host is empty.
  return base::Format("%s. Error message %s. Server %s. Response from server %s",
                      {message, NetErrorCodeName(errorCode), MessageLocationHostname(), response});
}

}  // namespace net
