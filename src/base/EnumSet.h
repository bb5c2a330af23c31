#pragma once

#include <cstdint>
#include <initializer_list>

namespace base {

// A set over an enumeration of at most 8 values, stored in one byte whose bit n stands for
// ordinal n, as project text and stored records keep such sets. Count is the number of values;
// bits beyond them are dropped.
template <class E, unsigned Count>
class TEnumSet {
  static_assert(Count >= 1 && Count <= 8, "a set of one byte");

 public:
  constexpr TEnumSet() = default;
  constexpr TEnumSet(std::initializer_list<E> values) {
    for (E value : values) bits_ = static_cast<uint8_t>(bits_ | Bit(value));
  }
  static constexpr TEnumSet FromBits(uint8_t bits) {
    TEnumSet set;
    set.bits_ = static_cast<uint8_t>(bits & kMask);
    return set;
  }

  constexpr uint8_t Bits() const { return bits_; }
  constexpr bool Contains(E value) const { return (bits_ & Bit(value)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr TEnumSet Without(E value) const { return FromBits(static_cast<uint8_t>(bits_ & ~Bit(value))); }
  constexpr bool operator==(const TEnumSet&) const = default;

 private:
  static constexpr uint8_t kMask = static_cast<uint8_t>((1u << Count) - 1u);
  static constexpr uint8_t Bit(E value) { return static_cast<uint8_t>(1u << static_cast<unsigned>(value)); }
  uint8_t bits_ = 0;
};

}  // namespace base
