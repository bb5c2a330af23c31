// The loader's SHA-256 for the native loader target, which has no CryptoAPI. The target never
// writes a "setup.1" beside its input, so the loader refuses a floppy loader's trailer before it
// hashes anything; a call here means the target has changed, and it stops the run.
#include <cstdlib>

#include "platform/Sha256.h"

namespace platform {

void TCryptProviderTraits::Close(Handle /*handle*/) {
  std::abort();
}

void TCryptHashTraits::Close(Handle /*handle*/) {
  std::abort();
}

TSha256::TSha256() {
  std::abort();
}

void TSha256::Add(std::span<const uint8_t> /*bytes*/) {
  std::abort();
}

TSha256Digest TSha256::Finish() {
  std::abort();
}

}  // namespace platform
