// The platform's version reader on Windows: the Win32 version-information functions.
#include "base/WindowsApi.h"

#include <algorithm>

#include "archive/VersionData.h"
#include "base/SystemLibraries.h"
#include "base/Unicode.h"

namespace archive {

namespace {

// The version library is not one Windows always takes from its system directory: it is loaded
// from there by full path (base/SystemLibraries.h), not imported.
constexpr const char* kVersionLibrary = "version.dll";

template <class F>
F VersionProcedure(const char* name) {
  return base::SystemProcedureAs<F>(kVersionLibrary, name);
}

BOOL QueryVersionValue(const void* block, const wchar_t* subBlock, void** value, UINT* length) {
  static const auto procedure = VersionProcedure<decltype(&::VerQueryValueW)>("VerQueryValueW");
  return procedure(block, subBlock, value, length);
}

DWORD VersionInfoSize(const wchar_t* path, DWORD* handle) {
  static const auto procedure =
      VersionProcedure<decltype(&::GetFileVersionInfoSizeW)>("GetFileVersionInfoSizeW");
  return procedure(path, handle);
}

BOOL VersionInfo(const wchar_t* path, DWORD size, void* data) {
  static const auto procedure = VersionProcedure<decltype(&::GetFileVersionInfoW)>("GetFileVersionInfoW");
  return procedure(path, 0, size, data);
}

class TWin32VersionData : public TVersionData {
 public:
  explicit TWin32VersionData(std::vector<uint8_t> buffer) : buffer_(std::move(buffer)) {}

  std::optional<std::vector<uint8_t>> QueryBytes(std::string_view path) const override {
    auto value = Query(path, 1);
    if (!value) return std::nullopt;
    return std::vector<uint8_t>(value->first, value->first + value->second);
  }

  std::optional<std::string> QueryText(std::string_view path) const override {
    auto value = Query(path, sizeof(wchar_t));
    if (!value) return std::nullopt;
    std::u16string text;
    for (size_t i = 0; i + 1 < value->second; i += 2) {
      const auto unit = static_cast<char16_t>(value->first[i] | (value->first[i + 1] << 8));
      if (unit == 0) break;
      text.push_back(unit);
    }
    return base::Utf16ToUtf8(text);
  }

 private:
  // The value's first byte and its size in bytes (the length the function reports, in units of
  // unitSize), cut at the end of the buffer.
  std::optional<std::pair<const uint8_t*, size_t>> Query(std::string_view path, size_t unitSize) const {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring subBlock = base::Widen(path);
    if (!QueryVersionValue(buffer_.data(), subBlock.c_str(), &value, &length)) {
      return std::nullopt;
    }
    const auto* first = static_cast<const uint8_t*>(value);
    const uint8_t* bufferEnd = buffer_.data() + buffer_.size();
    if (first == nullptr || first < buffer_.data() || first > bufferEnd)
      return std::make_pair(bufferEnd, size_t{0});
    const size_t size = std::min(size_t{length} * unitSize, static_cast<size_t>(bufferEnd - first));
    return std::make_pair(first, size);
  }

  std::vector<uint8_t> buffer_;
};

bool BeginsWithExecutableSignature(const std::wstring& path) {
  HANDLE file =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A file that cannot be opened here is left to the version functions, which say so themselves.
  if (file == INVALID_HANDLE_VALUE) return true;
  char signature[2] = {};
  DWORD read = 0;
  const bool readable = ReadFile(file, signature, sizeof signature, &read, nullptr) != FALSE;
  CloseHandle(file);
  return !readable || (read == sizeof signature && signature[0] == 'M' && signature[1] == 'Z');
}

}  // namespace

std::unique_ptr<TVersionData> ReadPlatformVersionData(const std::string& fileName) {
  const std::wstring path = base::Widen(fileName);
  // Only an executable image carries a version resource, and every one begins with "MZ". The
  // version functions load the file as a library to find out, which costs many times what two
  // bytes do: a build reads the version of every source file, most of them texts and data.
  if (!BeginsWithExecutableSignature(path)) return nullptr;
  DWORD handle = 0;
  const DWORD size = VersionInfoSize(path.c_str(), &handle);
  if (size == 0) return nullptr;
  std::vector<uint8_t> buffer(size);
  if (!VersionInfo(path.c_str(), size, buffer.data())) return nullptr;
  return std::make_unique<TWin32VersionData>(std::move(buffer));
}

}  // namespace archive
