/*
 * Copies streams block by block and whole files on top of that, turning stream errors into a plain
 * false for files.
 */
#include "engine/StreamCopy.h"

#include <algorithm>
#include <vector>

#include "base/Exceptions.h"
#include "base/FileStream.h"

namespace engine {

int64_t CopyStreamBytes(base::TStream& from, base::TStream& to, int64_t count,
                        const std::function<void()>& afterBlock) {
  std::vector<uint8_t> buffer(kCopyBlockSize);
  int64_t copied = 0;
  while (copied < count) {
    // The last block is only what is left: 20,000 bytes go as 8192, 8192 and 3616.
    const auto wanted = static_cast<size_t>(std::min<int64_t>(count - copied, kCopyBlockSize));
    const size_t read = from.Read(buffer.data(), wanted);
    if (read == 0) break;
    const size_t written = to.Write(buffer.data(), read);
    copied += static_cast<int64_t>(written);
    if (afterBlock) afterBlock();
    if (written < read) break;
  }
  return copied;
}

bool CopyWholeFile(const std::string& source, const std::string& target) {
  try {
    base::TFileStream from(source, base::TFileOpenMode::fmOpenRead, base::TFileShareMode::fmShareDenyNone);
    // Created only after the source is open, so a source that cannot be opened leaves an existing
    // target untouched.
    base::TFileStream to(target, base::TFileOpenMode::fmCreate);
    const int64_t size = from.Size();
    return CopyStreamBytes(from, to, size) == size;
  } catch (const base::EFileStreamError&) {
    return false;
  }
}

}  // namespace engine
