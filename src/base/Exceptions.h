#pragma once

#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/FormatArg.h"

namespace base {

// The root of every error the system raises. Each carries its message text.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message);
  // The message is Format(format, args).
  Exception(std::string_view format, std::initializer_list<TFormatArg> args);

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const { return message_; }
  void SetMessage(std::string message) { message_ = std::move(message); }

 private:
  std::string message_;
};

// The silent abort: it cancels one step, and nobody shows its message.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
  using Exception::Exception;
};

// Errors of the foundations themselves.
class EConvertError : public Exception {
  using Exception::Exception;
};
class EStringListError : public Exception {
  using Exception::Exception;
};
class EComponentError : public Exception {
  using Exception::Exception;
};
class EReadError : public Exception {  // malformed project text, unknown class or property
  using Exception::Exception;
};
class EFileStreamError : public Exception {  // a file that cannot be opened, read or written
  using Exception::Exception;
};

// The system's own errors.
class ECustomTarvenicAbnormal : public Exception {
  using Exception::Exception;
};
class ETarvenicAbnormal : public ECustomTarvenicAbnormal {
  using ECustomTarvenicAbnormal::ECustomTarvenicAbnormal;
};
class EVornCompress : public ETarvenicAbnormal {  // every failure of the archive component
  using ETarvenicAbnormal::ETarvenicAbnormal;
};
class EvcDiskFull : public EVornCompress {
  using EVornCompress::EVornCompress;
};
class EvcAborted : public EVornCompress {
  using EVornCompress::EVornCompress;
};
class EAPIRoutines : public ETarvenicAbnormal {  // system information routines
  using ETarvenicAbnormal::ETarvenicAbnormal;
};

// The base of every install error. Its text passes through the translation hook when the error
// is created; with a format, the format string itself is what is translated, then filled in.
class IException : public ECustomTarvenicAbnormal {
 public:
  explicit IException(const std::string& message);
  IException(const std::string& format, std::initializer_list<TFormatArg> args);
};

class IEInstall : public IException {
  using IException::IException;
};
class IEInstallContainer : public IException {
  using IException::IException;
};
class IEFileContainer : public IException {
  using IException::IException;
};
class IEInstallBDE : public IException {
  using IException::IException;
};

// The user's Cancel: it ends the whole installation.
class EAIUserAbort : public Exception {
 public:
  EAIUserAbort() : Exception("Installation aborted by the user") {}
};

// A registry writer that failed.
class EIRCannotWriteValue : public Exception {
  using Exception::Exception;
};

// The root of the network errors.
class ENIL : public Exception {
  using Exception::Exception;
};

// The translation of install error texts. Until a translator installs itself, texts pass
// unchanged. The hook must not raise.
using TTranslateTextHook = std::function<std::string(const std::string& englishText)>;
void SetTranslateTextHook(TTranslateTextHook hook);
std::string TranslateErrorText(const std::string& englishText);

}  // namespace base
