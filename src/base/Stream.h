#pragma once

#include <cstddef>
#include <cstdint>

namespace base {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

// A sequence of bytes with a position: files, and the stand-ins that tools and tests put where a
// file would be. Read and Write return the number of bytes actually moved: a short read is the
// end of the data, a short write a full disk (or another write failure), which callers check.
class TStream {
 public:
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;
  virtual ~TStream() = default;

  virtual size_t Read(void* buffer, size_t count) = 0;
  virtual size_t Write(const void* buffer, size_t count) = 0;
  // Moves the position and returns the new one.
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
  virtual int64_t Size() = 0;
  // Cuts or extends the data to size bytes; a position beyond the new end moves to it.
  virtual void SetSize(int64_t size) = 0;

  int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
};

}  // namespace base
