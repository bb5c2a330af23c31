#include "base/WindowsApi.h"

#include "platform/Sha256.h"

#include <wincrypt.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/FileStream.h"

#include "platform/Win32Error.h"

namespace platform {

void TCryptProviderTraits::Close(Handle handle) {
  CryptReleaseContext(handle, 0);
}

void TCryptHashTraits::Close(Handle handle) {
  CryptDestroyHash(handle);
}

namespace {

// A verify-only context: no key container is opened or created, so nothing is written to the
// user's profile and no rights beyond the caller's are needed.
HCRYPTPROV AcquireProvider() {
  HCRYPTPROV acquired = 0;
  if (!CryptAcquireContextW(&acquired, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT))
    RaiseLastWin32Error("Cannot open the system's cryptographic provider for SHA-256");
  return acquired;
}

// One context for the whole process: acquiring it costs milliseconds (under Wine about 4 ms),
// which the check of many small files would otherwise pay for each. Files are hashed on several
// threads at once: the language initialises a static once, under its own guard, and tries again
// on the next call when the acquisition raised. (A mutex of the library would bring its
// exceptions into the loading program, which has no other use for them.)
HCRYPTPROV SharedProvider() {
  static const base::TUniqueHandle<TCryptProviderTraits> provider(AcquireProvider());
  return provider.Get();
}

}  // namespace

TSha256::TSha256() {
  const HCRYPTPROV provider = SharedProvider();
  HCRYPTHASH hash = 0;
  if (!CryptCreateHash(provider, CALG_SHA_256, 0, 0, &hash))
    RaiseLastWin32Error("Cannot create a SHA-256 hash");
  hash_.Reset(hash);
}

void TSha256::Add(std::span<const uint8_t> bytes) {
  // CryptHashData takes a 32-bit count; a larger span goes in several calls.
  constexpr size_t kMostPerCall = size_t{1} << 30;
  while (!bytes.empty()) {
    const size_t count = std::min(bytes.size(), kMostPerCall);
    if (!CryptHashData(hash_.Get(), bytes.data(), static_cast<DWORD>(count), 0))
      RaiseLastWin32Error("Cannot add data to a SHA-256 hash");
    bytes = bytes.subspan(count);
  }
}

TSha256Digest TSha256::Finish() {
  TSha256Digest digest{};
  DWORD size = static_cast<DWORD>(digest.size());
  if (!CryptGetHashParam(hash_.Get(), HP_HASHVAL, digest.data(), &size, 0))
    RaiseLastWin32Error("Cannot read the value of a SHA-256 hash");
  if (size != digest.size())
    throw EWin32Error("A SHA-256 hash gave a value of " + std::to_string(size) + " bytes",
                      ERROR_INVALID_DATA);
  return digest;
}

TFileDigest FileSha256(const std::string& path) {
  constexpr size_t kBlockSize = 65536;
  base::TFileStream file(path, base::TFileOpenMode::fmOpenRead, base::TFileShareMode::fmShareDenyWrite);
  TSha256 hash;
  std::vector<uint8_t> block(kBlockSize);
  TFileDigest content;
  for (;;) {
    const size_t read = file.Read(block.data(), block.size());
    if (read == 0) break;
    if (content.size == 0)
      std::copy_n(block.begin(), std::min(read, content.head.size()), content.head.begin());
    hash.Add(std::span<const uint8_t>(block.data(), read));
    content.size += static_cast<int64_t>(read);
  }
  content.digest = hash.Finish();
  return content;
}

std::string DigestHex(const TSha256Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const uint8_t byte : digest) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

}  // namespace platform
