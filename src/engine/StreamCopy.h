#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/Stream.h"

namespace engine {

// The block size of the distribution's copies: a floppy takes its data in pieces this size, and
// the message loop runs between them.
inline constexpr size_t kCopyBlockSize = 8'192;

// Copies count bytes (or up to the end of from) from the current position of from to the current
// position of to, in blocks of kCopyBlockSize, calling afterBlock (when set) after each. Stops at
// the first block written short and returns the bytes written, so that a full disk shows as a
// count smaller than asked for.
int64_t CopyStreamBytes(base::TStream& from, base::TStream& to, int64_t count,
                        const std::function<void()>& afterBlock = {});

// Copies source over target; false when it cannot be copied whole.
bool CopyWholeFile(const std::string& source, const std::string& target);

}  // namespace engine
