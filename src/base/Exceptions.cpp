#include "base/Exceptions.h"

#include "base/Format.h"

namespace base {

namespace {
TTranslateTextHook& TranslateHook() {
  static TTranslateTextHook hook;
  return hook;
}

// A string table whose translation does not fit the arguments (a placeholder lost or changed)
// must not turn an install error into a formatting error: the English text is used instead.
std::string FormatTranslated(const std::string& format, std::initializer_list<TFormatArg> args) {
  const std::string translated = TranslateErrorText(format);
  if (translated != format) {
    try {
      return Format(translated, args);
    } catch (const EConvertError&) {
    }
  }
  return Format(format, args);
}

}  // namespace

Exception::Exception(std::string message) : message_(std::move(message)) {}

Exception::Exception(std::string_view format, std::initializer_list<TFormatArg> args)
    : message_(Format(format, args)) {}

IException::IException(const std::string& message) : ECustomTarvenicAbnormal(TranslateErrorText(message)) {}

IException::IException(const std::string& format, std::initializer_list<TFormatArg> args)
    : ECustomTarvenicAbnormal(FormatTranslated(format, args)) {}

void SetTranslateTextHook(TTranslateTextHook hook) {
  TranslateHook() = std::move(hook);
}

std::string TranslateErrorText(const std::string& englishText) {
  const auto& hook = TranslateHook();
  return hook ? hook(englishText) : englishText;
}

}  // namespace base
