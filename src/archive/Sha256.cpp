/*
 * Computes SHA-256 incrementally, folding each 64-byte block of input into the eight words of
 * state_. Add passes whole blocks straight to Block and keeps a remainder in pending_, which holds
 * fewer than 64 bytes between calls. Finish sends the padding through Add as well, so that the
 * last block takes the same path, then writes state_ out big-endian.
 */
#include "archive/Sha256.h"

#include <algorithm>

namespace archive {

namespace {

constexpr std::array<uint32_t, 64> kRoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// count must lie between 1 and 31: at 0 the left shift would be by 32, which is undefined for a
// 32-bit value.
constexpr uint32_t Rotate(uint32_t value, int count) {
  return (value >> count) | (value << (32 - count));
}

}  // namespace

TSha256::TSha256()
    : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {
}

void TSha256::Block(const uint8_t* block) {
  std::array<uint32_t, 64> w{};
  for (size_t i = 0; i < 16; ++i) {
    // Widening to uint32_t first keeps a byte of 0x80 or more from being shifted into the sign bit
    // of an int.
    w[i] = (uint32_t{block[4 * i]} << 24) | (uint32_t{block[4 * i + 1]} << 16) |
           (uint32_t{block[4 * i + 2]} << 8) | uint32_t{block[4 * i + 3]};
  }
  for (size_t i = 16; i < 64; ++i) {
    const uint32_t s0 = Rotate(w[i - 15], 7) ^ Rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const uint32_t s1 = Rotate(w[i - 2], 17) ^ Rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  // Copies, not references: state_ must keep its old values until the rounds' result is added to
  // them.
  auto [a, b, c, d, e, f, g, h] = state_;
  for (size_t i = 0; i < 64; ++i) {
    const uint32_t t1 =
        h + (Rotate(e, 6) ^ Rotate(e, 11) ^ Rotate(e, 25)) + ((e & f) ^ (~e & g)) + kRoundConstants[i] + w[i];
    const uint32_t t2 = (Rotate(a, 2) ^ Rotate(a, 13) ^ Rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  const std::array<uint32_t, 8> add = {a, b, c, d, e, f, g, h};
  for (size_t i = 0; i < 8; ++i) state_[i] += add[i];
}

void TSha256::Add(std::span<const uint8_t> bytes) {
  totalBytes_ += bytes.size();
  while (!bytes.empty()) {
    // A block may bypass pending_ only when nothing waits there, or bytes would be hashed out of
    // order.
    if (pendingCount_ == 0 && bytes.size() >= pending_.size()) {
      Block(bytes.data());
      bytes = bytes.subspan(pending_.size());
      continue;
    }
    const size_t taken = std::min(bytes.size(), pending_.size() - pendingCount_);
    std::copy_n(bytes.begin(), taken, pending_.begin() + static_cast<std::ptrdiff_t>(pendingCount_));
    pendingCount_ += taken;
    bytes = bytes.subspan(taken);
    if (pendingCount_ == pending_.size()) {
      Block(pending_.data());
      pendingCount_ = 0;
    }
  }
}

TSha256Digest TSha256::Finish() {
  // Taken before the padding goes through Add, which raises totalBytes_.
  const uint64_t bits = totalBytes_ * 8;
  // A one bit, zeros up to 56 bytes into a block, then the message's length in bits, big-endian.
  std::array<uint8_t, 72> padding{};
  padding[0] = 0x80;
  // The count includes the 0x80 byte. With 3 bytes pending it is 53, and 3 + 53 + 8 fills one
  // block; with 56 pending it is 64, which fills two blocks and uses all 72 bytes of padding.
  const size_t zeros = (pendingCount_ < 56 ? 56 : 120) - pendingCount_;
  for (size_t i = 0; i < 8; ++i) padding[zeros + i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
  Add(std::span<const uint8_t>(padding.data(), zeros + 8));
  TSha256Digest digest{};
  for (size_t i = 0; i < 8; ++i) {
    for (size_t j = 0; j < 4; ++j) digest[4 * i + j] = static_cast<uint8_t>(state_[i] >> (24 - 8 * j));
  }
  return digest;
}

}  // namespace archive
