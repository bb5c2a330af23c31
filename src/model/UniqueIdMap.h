#pragma once

#include <array>
#include <cstdint>

namespace model {

// The numbers 0..1999 that identify install files' members in the archives, and which of them
// the files of the process hold. A number is counted once for each file holding it, so that two
// files loaded with the same stored number do not free it for a third while one still has it.
class TUniqueIdMap {
 public:
  static constexpr int32_t kCount = 2000;

  // Takes the first free number; when all are held, gives 0 without taking it.
  int32_t Take(bool& taken);
  // Counts one more holder of id; false (and nothing counted) outside 0..1999.
  bool Reserve(int32_t id);
  // One holder less; ignored outside 0..1999 and for a number nobody holds.
  void Release(int32_t id);
  bool IsHeld(int32_t id) const;
  void Clear() { holders_.fill(0); }

 private:
  std::array<uint32_t, kCount> holders_{};
};

// The map of the process.
TUniqueIdMap& UniqueIdMap();

}  // namespace model
