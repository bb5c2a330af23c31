#pragma once

#include <cstdint>
#include <initializer_list>

namespace model {

// The options of a container's Compress. Bit 2 has no effect; the installer's builds pass it.
enum class TCompressOption : uint8_t {
  coClearArchives,
  coRelocateArchives,
  coBit2,
  coForceNetFilesLocal,
  coForceFilesNet,
  coIncludeAll,
};

// A set of compress options; bit n stands for ordinal n.
class TCompressOptions {
 public:
  constexpr TCompressOptions() = default;
  constexpr TCompressOptions(std::initializer_list<TCompressOption> options) {
    for (TCompressOption option : options) bits_ = static_cast<uint8_t>(bits_ | Bit(option));
  }
  static constexpr TCompressOptions FromBits(uint8_t bits) {
    TCompressOptions options;
    options.bits_ = static_cast<uint8_t>(bits & 0x3F);
    return options;
  }

  constexpr uint8_t Bits() const { return bits_; }
  constexpr bool Contains(TCompressOption option) const { return (bits_ & Bit(option)) != 0; }
  constexpr bool operator==(const TCompressOptions&) const = default;

 private:
  static constexpr uint8_t Bit(TCompressOption option) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(option));
  }
  uint8_t bits_ = 0;
};

}  // namespace model
