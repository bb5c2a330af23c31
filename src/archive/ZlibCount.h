#pragma once

#include <zlib.h>

#include <cstddef>
#include <type_traits>

namespace archive {

// A buffer length as zlib's uInt, which is size_t itself on 32-bit Windows and narrower on 64-bit
// systems. Callers pass lengths of their own buffers, which always fit.
template <class T>
uInt ZlibCount(T count) {
  static_assert(std::is_same_v<T, size_t>);
  if constexpr (std::is_same_v<T, uInt>) {
    return count;
  } else {
    return static_cast<uInt>(count);
  }
}

}  // namespace archive
