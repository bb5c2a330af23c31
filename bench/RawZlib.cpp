// The baseline the setup program is measured against: raw zlib on the same files, in one thread,
// under the same Wine, whole process against whole process.
//
//   raw_zlib deflate SOURCE_DIR STREAM_DIR   each file of SOURCE_DIR (recursively) compressed at
//                                            level 9 (window bits 15, memory level 8) into
//                                            STREAM_DIR/<relative path>.z
//   raw_zlib inflate STREAM_DIR TARGET_DIR   each .z stream inflated into a file of TARGET_DIR
//   raw_zlib sha256 STREAM_DIR               the SHA-256 of each .z stream through the platform
//                                            layer, as the installer checks an archive against the
//                                            setup's manifest before it reads from it
//   raw_zlib empty                           does nothing: the fixed cost of a program start
//
// deflate and inflate print one line: "files=N bytes=B streams=S largest=L peak_kb=K", the source
// bytes, the bytes of the streams, the largest source file and the peak working set; sha256 prints
// the same with bytes and streams both the bytes hashed.
#include <windows.h>
// psapi.h needs the types of windows.h.
#include <psapi.h>
#include <zlib.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "archive/ZlibCount.h"
#include "platform/Sha256.h"

namespace {

namespace fs = std::filesystem;
constexpr size_t kBufferSize = 65'536;

struct TTotals {
  int64_t files = 0;
  int64_t bytes = 0;
  int64_t streams = 0;
  int64_t largest = 0;
};

[[noreturn]] void Fail(const std::string& what, const fs::path& path) {
  std::fprintf(stderr, "raw_zlib: %s: %s\n", what.c_str(), path.string().c_str());
  std::exit(1);
}

// Streams in and out in buffers of the archive code's size, so memory does not follow file size.
void Deflate(const fs::path& source, const fs::path& target, TTotals& totals) {
  std::ifstream in(source, std::ios::binary);
  std::ofstream out(target, std::ios::binary);
  if (!in) Fail("cannot open", source);
  if (!out) Fail("cannot create", target);
  z_stream stream{};
  if (deflateInit2(&stream, 9, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    Fail("deflateInit2", source);
  std::vector<char> input(kBufferSize);
  std::vector<char> output(kBufferSize);
  int64_t size = 0;
  int flush = Z_NO_FLUSH;
  do {
    in.read(input.data(), static_cast<std::streamsize>(input.size()));
    const auto read = static_cast<uInt>(in.gcount());
    size += read;
    flush = in.eof() ? Z_FINISH : Z_NO_FLUSH;
    stream.next_in = reinterpret_cast<Bytef*>(input.data());
    stream.avail_in = read;
    do {
      stream.next_out = reinterpret_cast<Bytef*>(output.data());
      stream.avail_out = archive::ZlibCount(output.size());
      deflate(&stream, flush);
      const size_t count = output.size() - stream.avail_out;
      out.write(output.data(), static_cast<std::streamsize>(count));
      totals.streams += static_cast<int64_t>(count);
    } while (stream.avail_out == 0);
  } while (flush != Z_FINISH);
  deflateEnd(&stream);
  if (!out) Fail("cannot write", target);
  totals.files += 1;
  totals.bytes += size;
  totals.largest = std::max(totals.largest, size);
}

void Inflate(const fs::path& source, const fs::path& target, TTotals& totals) {
  std::ifstream in(source, std::ios::binary);
  std::ofstream out(target, std::ios::binary);
  if (!in) Fail("cannot open", source);
  if (!out) Fail("cannot create", target);
  z_stream stream{};
  if (inflateInit2(&stream, MAX_WBITS) != Z_OK) Fail("inflateInit2", source);
  std::vector<char> input(kBufferSize);
  std::vector<char> output(kBufferSize);
  int64_t size = 0;
  int result = Z_OK;
  while (result != Z_STREAM_END) {
    in.read(input.data(), static_cast<std::streamsize>(input.size()));
    const auto read = static_cast<uInt>(in.gcount());
    if (read == 0) Fail("truncated stream", source);
    totals.streams += read;
    stream.next_in = reinterpret_cast<Bytef*>(input.data());
    stream.avail_in = read;
    do {
      stream.next_out = reinterpret_cast<Bytef*>(output.data());
      stream.avail_out = archive::ZlibCount(output.size());
      result = inflate(&stream, Z_NO_FLUSH);
      if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) Fail("corrupt stream", source);
      const size_t count = output.size() - stream.avail_out;
      out.write(output.data(), static_cast<std::streamsize>(count));
      size += static_cast<int64_t>(count);
    } while (stream.avail_out == 0 && result != Z_STREAM_END);
  }
  inflateEnd(&stream);
  if (!out) Fail("cannot write", target);
  totals.files += 1;
  totals.bytes += size;
  totals.largest = std::max(totals.largest, size);
}

// Read in the blocks the installer's check reads in.
void Digest(const fs::path& source, TTotals& totals) {
  std::ifstream in(source, std::ios::binary);
  if (!in) Fail("cannot open", source);
  platform::TSha256 hash;
  std::vector<char> input(kBufferSize);
  int64_t size = 0;
  while (in.read(input.data(), static_cast<std::streamsize>(input.size())) || in.gcount() > 0) {
    const auto read = static_cast<size_t>(in.gcount());
    hash.Add(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(input.data()), read));
    size += static_cast<int64_t>(read);
  }
  const platform::TSha256Digest digest = hash.Finish();
  // The digest is used, so that no part of the work can be left out.
  if (digest.size() != 32) Fail("short digest", source);
  totals.files += 1;
  totals.bytes += size;
  totals.streams += size;
  totals.largest = std::max(totals.largest, size);
}

int Run(const std::string& command, const fs::path& from, const fs::path& to) {
  const bool deflating = command == "deflate";
  TTotals totals;
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), from);
    fs::path target = to / relative;
    if (command != "sha256") fs::create_directories(target.parent_path());
    if (command == "sha256") {
      Digest(entry.path(), totals);
    } else if (deflating) {
      target += ".z";
      Deflate(entry.path(), target, totals);
    } else {
      target.replace_extension();
      Inflate(entry.path(), target, totals);
    }
  }
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  const unsigned long long peakKb = counters.PeakWorkingSetSize / 1024;
  std::printf("files=%" PRId64 " bytes=%" PRId64 " streams=%" PRId64 " largest=%" PRId64 " peak_kb=%llu\n",
              totals.files, totals.bytes, totals.streams, totals.largest, peakKb);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "empty") return 0;
  if (argc == 3 && std::string(argv[1]) == "sha256") return Run(argv[1], argv[2], fs::path());
  if (argc == 4 && (std::string(argv[1]) == "deflate" || std::string(argv[1]) == "inflate")) {
    return Run(argv[1], argv[2], argv[3]);
  }
  std::fprintf(
      stderr,
      "usage: raw_zlib deflate SOURCE_DIR STREAM_DIR | inflate STREAM_DIR TARGET_DIR | sha256 STREAM_DIR | "
      "empty\n");
  return 2;
}
