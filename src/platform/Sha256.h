#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "base/UniqueHandle.h"

namespace platform {

using TSha256Digest = std::array<uint8_t, 32>;

// The cryptographic provider and hash handles of the CryptoAPI, kept as plain integers here (they
// are ULONG_PTR there) so that this header needs no Windows header.
struct TCryptProviderTraits {
  using Handle = uintptr_t;
  static Handle None() { return 0; }
  static bool IsValid(Handle handle) { return handle != 0; }
  static void Close(Handle handle);
};

struct TCryptHashTraits {
  using Handle = uintptr_t;
  static Handle None() { return 0; }
  static bool IsValid(Handle handle) { return handle != 0; }
  static void Close(Handle handle);
};

// SHA-256 over bytes fed in any number of pieces, computed by the system's CryptoAPI (advapi32's
// AES provider, one context for the process) rather than by code of ours. The loading program checks with it
// that the "setup.1" beside a floppy loader is the one the transfer wrote: a planted file cannot be made to
// match the digest, where it can a checksum such as CRC-32. A failing call raises EWin32Error
// naming the call; a Windows without a SHA-256 provider (before XP SP3) fails in the constructor.
class TSha256 {
 public:
  TSha256();
  void Add(std::span<const uint8_t> bytes);
  // The digest of everything added; the object is spent afterwards (the system refuses to add
  // more).
  TSha256Digest Finish();

 private:
  base::TUniqueHandle<TCryptHashTraits> hash_;
};

struct TFileDigest {
  int64_t size = 0;
  TSha256Digest digest{};
  // The first bytes of the file, zero beyond its end.
  std::array<uint8_t, 2> head{};
};
// The size and SHA-256 of a whole file, read in blocks. Raises base::EFileStreamError naming the
// file when it cannot be opened or read.
TFileDigest FileSha256(const std::string& path);
// The digest as 64 lower-case hexadecimal digits.
std::string DigestHex(const TSha256Digest& digest);

}  // namespace platform
