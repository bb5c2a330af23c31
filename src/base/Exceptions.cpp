#include "base/Exceptions.h"

#include "base/Format.h"

namespace base {

namespace {
TTranslateTextHook& TranslateHook() {
  static TTranslateTextHook hook;
  return hook;
}
}  // namespace

Exception::Exception(std::string message) : message_(std::move(message)) {}

Exception::Exception(std::string_view format, std::initializer_list<TFormatArg> args)
    : message_(Format(format, args)) {}

IException::IException(const std::string& message)
    : ECustomTarvenicAbnormal(TranslateErrorText(message)) {}

IException::IException(const std::string& format, std::initializer_list<TFormatArg> args)
    : ECustomTarvenicAbnormal(Format(TranslateErrorText(format), args)) {}

void SetTranslateTextHook(TTranslateTextHook hook) { TranslateHook() = std::move(hook); }

std::string TranslateErrorText(const std::string& englishText) {
  const auto& hook = TranslateHook();
  return hook ? hook(englishText) : englishText;
}

}  // namespace base
