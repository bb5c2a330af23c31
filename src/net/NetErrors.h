#pragma once

#include <cstdint>
#include <string>

#include "base/Exceptions.h"

namespace net {

// The name of the WinInet constant for a Windows error code, "ERROR_INVALID_HANDLE" for 6, and
// "Unregistered error code" for every other code.
std::string NetErrorCodeName(uint32_t errorCode);

// The text of a network error: message, then the name of errorCode, the host of the location
// that connected last and the server's last response ("No server response" without one).
std::string ComposeNetErrorText(const std::string& message, uint32_t errorCode);

// The network errors whose text names the error code, the server and its response (the common
// base of the ENIL classes below that the callers raise with the code the failed call left; they
// read it at once, before anything can change it).
class ENILWithServerText : public base::ENIL {
 public:
  ENILWithServerText(uint32_t errorCode, const std::string& message)
      : base::ENIL(ComposeNetErrorText(message, errorCode)) {}
};

class ENIL_OpenSession : public ENILWithServerText {
  using ENILWithServerText::ENILWithServerText;
};
class ENIL_OpenService : public ENILWithServerText {
  using ENILWithServerText::ENILWithServerText;
};
class ENIL_FailDataQuery : public ENILWithServerText {
  using ENILWithServerText::ENILWithServerText;
};
class ENIL_ReadFile : public ENILWithServerText {
  using ENILWithServerText::ENILWithServerText;
};
class ENIL_FileNotFound : public ENILWithServerText {
  using ENILWithServerText::ENILWithServerText;
};
class ENIL_FTP : public ENILWithServerText {
  using ENILWithServerText::ENILWithServerText;
};
class ENIL_FTPSetDir : public ENIL_FTP {
  using ENIL_FTP::ENIL_FTP;
};
class ENIL_FTPOpenFile : public ENIL_FTP {
  using ENIL_FTP::ENIL_FTP;
};
class ENIL_FTPCloseFile : public ENIL_FTP {
  using ENIL_FTP::ENIL_FTP;
};
class ENIL_HTTP : public ENILWithServerText {
  using ENILWithServerText::ENILWithServerText;
};
class ENIL_HTTPOpenFile : public ENIL_HTTP {
  using ENIL_HTTP::ENIL_HTTP;
};
class ENIL_HTTPSendRequest : public ENIL_HTTP {
  using ENIL_HTTP::ENIL_HTTP;
};
class IENetList : public ENILWithServerText {
  using ENILWithServerText::ENILWithServerText;
};

// The errors whose text stands alone.
class ENIL_WriteDestFile : public base::Exception {
  using base::Exception::Exception;
};
class ENIL_FailLoadWININET : public base::Exception {
  using base::Exception::Exception;
};
class ENIL_FailLoadDLLProc : public base::Exception {
  using base::Exception::Exception;
};

}  // namespace net
