#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace archive {

// What InflateMember asks of its caller: where the compressed bytes come from, where the output
// goes, and what happens between blocks.
struct TInflationIo {
  // Fills buffer with up to capacity of the member's next compressed bytes and returns how many;
  // 0 when there are no more.
  std::function<size_t(uint8_t* buffer, size_t capacity)> read;
  // Takes the next output bytes; a short write is the caller's to handle (a full disk).
  std::function<void(const uint8_t* data, size_t count)> write;
  // Called each time a block of output has been inflated, the last, empty one included, before
  // the block is used: where the caller checks for an abort and lets messages through.
  std::function<void()> poll;
  // Called after each block of output is taken, with its size (at most kInflationBlockSize).
  std::function<void(size_t blockSize)> progress;
};

// Output is handed on in blocks of 4 KiB, and written sixteen blocks at a time.
constexpr size_t kInflationBlockSize = 4'096;

// Inflates one member's zlib stream, fileName and fileSize as its entry gives them, and returns the
// number of bytes it produced: fewer than fileSize when the compressed bytes end first. Raises
// base::Exception "error" for data zlib cannot inflate (the component's text for corrupt data),
// and EVornCompress "The decompressed file's size does not match with the actual size of the
// file.  The file is <fileName>" as soon as the output would exceed fileSize. What was inflated
// before a failure is written before the failure goes on.
int64_t InflateMember(const std::string& fileName, int64_t fileSize, const TInflationIo& io);

}  // namespace archive
