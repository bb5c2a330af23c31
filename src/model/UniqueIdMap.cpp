#include "model/UniqueIdMap.h"

namespace model {

namespace {
bool InRange(int32_t id) {
  return id >= 0 && id < TUniqueIdMap::kCount;
}
}  // namespace

int32_t TUniqueIdMap::Take(bool& taken) {
  for (int32_t id = 0; id < kCount; ++id) {
    if (holders_[static_cast<size_t>(id)] == 0) {
      holders_[static_cast<size_t>(id)] = 1;
      taken = true;
      return id;
    }
  }
  taken = false;
  return 0;
}

bool TUniqueIdMap::Reserve(int32_t id) {
  if (!InRange(id)) return false;
  ++holders_[static_cast<size_t>(id)];
  return true;
}

void TUniqueIdMap::Release(int32_t id) {
  if (InRange(id) && holders_[static_cast<size_t>(id)] > 0) --holders_[static_cast<size_t>(id)];
}

bool TUniqueIdMap::IsHeld(int32_t id) const {
  return InRange(id) && holders_[static_cast<size_t>(id)] > 0;
}

// Never destroyed: install files that a static object frees at the end of the program still
// give their numbers back.
TUniqueIdMap& UniqueIdMap() {
  static TUniqueIdMap* const map = new TUniqueIdMap;
  return *map;
}

}  // namespace model
