/*
 * Serves bounds-checked random reads from memory or from an open file; a read is refused unless
 * all its bytes exist.
 */
#include "archive/ByteSource.h"

#include <algorithm>
#include <cstdint>

#include "base/FileStream.h"

namespace archive {

bool TMemoryByteSource::ReadAt(uint64_t offset, std::span<uint8_t> out) const {
  // Subtracting after the offset test avoids the wraparound that offset + out.size() could suffer
  // near the top of uint64_t.
  if (offset > bytes_.size() || out.size() > bytes_.size() - offset) return false;
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
  return true;
}

TFileByteSource::TFileByteSource(const std::string& fileName)
    : file_(std::make_unique<base::TFileStream>(fileName, base::TFileOpenMode::fmOpenRead,
                                                base::TFileShareMode::fmShareDenyNone)),
      size_(static_cast<uint64_t>(file_->Size())) {}

TFileByteSource::~TFileByteSource() = default;

bool TFileByteSource::ReadAt(uint64_t offset, std::span<uint8_t> out) const {
  if (offset > size_ || out.size() > size_ - offset) return false;
  // This moves the one position of file_ although the method is const, so reads of the same source
  // must not overlap.
  file_->SetPosition(static_cast<int64_t>(offset));
  return file_->Read(out.data(), out.size()) == out.size();
}

}  // namespace archive
