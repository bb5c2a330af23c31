#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace archive {

using TSha256Digest = std::array<uint8_t, 32>;

// SHA-256 (FIPS 180-4) over bytes fed in any number of pieces. The loading program checks with it
// that the "setup.1" beside a floppy loader is the one the transfer wrote: a digest that a
// planted file cannot be made to match, where a checksum such as CRC-32 can.
class TSha256 {
 public:
  TSha256();
  void Add(std::span<const uint8_t> bytes);
  // The digest of everything added; the object is spent afterwards.
  TSha256Digest Finish();

 private:
  void Block(const uint8_t* block);

  std::array<uint32_t, 8> state_{};
  std::array<uint8_t, 64> pending_{};
  size_t pendingCount_ = 0;
  uint64_t totalBytes_ = 0;
};

}  // namespace archive
