#include "archive/MemberInflation.h"

#include <zlib.h>

#include <vector>

#include "archive/ZlibCount.h"
#include "base/Exceptions.h"

namespace archive {

namespace {

constexpr size_t kInputBufferSize = 65'536;
// A system call per block costs a fifth of the speed.
constexpr size_t kWriteBufferSize = 16 * kInflationBlockSize;

// zlib's inflate over one member, in the zlib format; a failure of zlib is the plain "error" the
// component has always raised for corrupt data.
class TInflater {
 public:
  TInflater() {
    if (inflateInit2(&stream_, MAX_WBITS) != Z_OK) throw base::Exception("error");
  }
  ~TInflater() { inflateEnd(&stream_); }
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;

  z_stream& Stream() { return stream_; }
  // Inflates without flushing; true at the end of the stream.
  bool Step() {
    const int result = inflate(&stream_, Z_NO_FLUSH);
    // Members never use a preset dictionary: a stream that asks for one is corrupt (and would ask
    // again forever).
    if (result < 0 || result == Z_NEED_DICT) throw base::Exception("error");
    return result == Z_STREAM_END;
  }

 private:
  z_stream stream_{};
};

}  // namespace

int64_t InflateMember(const std::string& fileName, int64_t fileSize, const TInflationIo& io) {
  std::vector<uint8_t> input(kInputBufferSize);
  std::vector<uint8_t> output(kWriteBufferSize);
  size_t pending = 0;
  int64_t produced = 0;
  const auto flush = [&] {
    if (pending == 0) return;
    const size_t count = pending;
    pending = 0;
    io.write(output.data(), count);
  };
  TInflater inflater;
  z_stream& stream = inflater.Stream();
  bool ended = false;
  try {
    for (;;) {
      stream.next_out = output.data() + pending;
      stream.avail_out = ZlibCount(kInflationBlockSize);
      while (stream.avail_out > 0 && !ended) {
        if (stream.avail_in == 0) {
          const size_t read = io.read(input.data(), input.size());
          if (read == 0) break;
          stream.next_in = input.data();
          stream.avail_in = ZlibCount(read);
        }
        // The stream's end is the member's end, whatever bytes follow it within its range.
        ended = inflater.Step();
      }
      if (io.poll) io.poll();
      const size_t block = kInflationBlockSize - stream.avail_out;
      if (block == 0) break;
      // More output than the member's size can only come from corrupt data; stop before it fills
      // the disk.
      if (produced + static_cast<int64_t>(block) > fileSize) {
        throw base::EVornCompress(
            "The decompressed file's size does not match with the actual size of the file.  The file is %s",
            {fileName});
      }
      pending += block;
      produced += static_cast<int64_t>(block);
      if (pending + kInflationBlockSize > output.size()) flush();
      if (io.progress) io.progress(block);
    }
    flush();
  } catch (...) {
    // A second failure while writing gives way to the first.
    try {
      flush();
    } catch (...) {
    }
    throw;
  }
  return produced;
}

}  // namespace archive
