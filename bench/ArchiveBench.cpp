// Measures the archive component against raw zlib on the same bytes: Compress against deflate
// (level 9, window bits 15, memory level 8) and Extract against inflate, for a set of many small
// members and a set of few large ones. Each operation runs in a fresh process of its own that
// times its work and reports its peak resident memory, so that all four are measured alike and
// memory can be compared across member sizes. Raw zlib works in memory: its time leaves out
// reading the files and writing the results, which the component's time includes; raw inflate
// does not even keep its output.
//
//   archive_bench [MEGABYTES]     (the size of each file set; default 48)
//
// Build it natively without sanitizers (the "bench" preset), then run build/bench/bench/archive_bench.
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/VornCompress.h"
#include "base/FileStream.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr int kRuns = 5;

// Bytes like those of a distribution: text and structured binary data, compressible about 3:1.
std::vector<uint8_t> Content(size_t size, uint32_t seed) {
  static const char* const kWords[] = {"Database ", "Engine ", "driver ", "configuration ", "alias ",
                                       "\r\n",      "SQL ",    "Links ",  "language ",      "table "};
  std::vector<uint8_t> bytes;
  bytes.reserve(size);
  uint32_t state = seed * 2654435761U + 7;
  while (bytes.size() < size) {
    state = state * 1103515245U + 12345U;
    if ((state >> 28) < 10) {
      const char* word = kWords[(state >> 16) % 10];
      while (*word != '\0' && bytes.size() < size) bytes.push_back(static_cast<uint8_t>(*word++));
    } else {
      for (int i = 0; i < 24 && bytes.size() < size; ++i) {
        state = state * 1103515245U + 12345U;
        bytes.push_back(static_cast<uint8_t>((state >> 16) % 48));
      }
    }
  }
  return bytes;
}

struct TFileSet {
  std::string directory;
  std::vector<std::string> files;
  int64_t bytes = 0;
};

TFileSet MakeFileSet(const std::string& directory, int count, size_t size) {
  TFileSet set{directory, {}, 0};
  std::filesystem::create_directories(directory);
  for (int i = 0; i < count; ++i) {
    const std::string name = directory + "/file" + std::to_string(i) + ".dll";
    const auto bytes = Content(size, static_cast<uint32_t>(i + 1));
    base::TFileStream(name, base::TFileOpenMode::fmCreate).Write(bytes.data(), bytes.size());
    set.files.push_back(name);
    set.bytes += static_cast<int64_t>(size);
  }
  return set;
}

std::vector<uint8_t> ReadAll(const std::string& name) {
  base::TFileStream file(name, base::TFileOpenMode::fmOpenRead);
  std::vector<uint8_t> bytes(static_cast<size_t>(file.Size()));
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  return bytes;
}

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The peak resident memory of this process in KiB.
long PeakMemory() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  char line[256];
  long peak = 0;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "VmHWM: %ld", &peak) == 1) break;
  }
  std::fclose(status);
  return peak;
}

struct TRun {
  double seconds = 0;
  long peakMemory = 0;
};

// Runs this program again with arguments; the run prints its time and peak memory.
TRun InChild(const std::vector<std::string>& arguments) {
  std::vector<std::string> copies = arguments;
  std::string self = "archive_bench";
  std::vector<char*> argv{self.data()};
  for (auto& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int channel[2];
  if (pipe(channel) != 0) std::exit(1);
  const pid_t child = fork();
  if (child == 0) {
    dup2(channel[1], STDOUT_FILENO);
    close(channel[0]);
    close(channel[1]);
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  close(channel[1]);
  std::string report;
  char buffer[256];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
    report.append(buffer, static_cast<size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  TRun run;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(report.c_str(), "%lf %ld", &run.seconds, &run.peakMemory) != 2) {
    std::fprintf(stderr, "the measured operation %s failed\n", arguments[0].c_str());
    std::exit(1);
  }
  return run;
}

// Raw deflate of each file into memory; the streams go to packed, each after its sizes.
double RawDeflate(const std::string& packed, const std::vector<std::string>& files) {
  base::TFileStream out(packed, base::TFileOpenMode::fmCreate);
  double seconds = 0;
  for (const auto& file : files) {
    const std::vector<uint8_t> content = ReadAll(file);
    const auto start = Clock::now();
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> deflated(deflateBound(&stream, content.size()));
    stream.next_in = const_cast<uint8_t*>(content.data());
    stream.avail_in = static_cast<uInt>(content.size());
    stream.next_out = deflated.data();
    stream.avail_out = static_cast<uInt>(deflated.size());
    deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    seconds += Seconds(start);
    const uint64_t sizes[2] = {content.size(), stream.total_out};
    out.Write(sizes, sizeof sizes);
    out.Write(deflated.data(), stream.total_out);
  }
  return seconds;
}

// Raw inflate of the streams RawDeflate packed, through one reused buffer of 64 KiB (the fastest
// way: nothing is kept, no memory is newly touched).
double RawInflate(const std::string& packed) {
  base::TFileStream in(packed, base::TFileOpenMode::fmOpenRead);
  double seconds = 0;
  std::vector<uint8_t> output(65'536);
  uint64_t sizes[2];
  while (in.Read(sizes, sizeof sizes) == sizeof sizes) {
    std::vector<uint8_t> deflated(sizes[1]);
    in.Read(deflated.data(), deflated.size());
    const auto start = Clock::now();
    z_stream stream{};
    inflateInit(&stream);
    stream.next_in = deflated.data();
    stream.avail_in = static_cast<uInt>(deflated.size());
    int result = Z_OK;
    while (result == Z_OK) {
      stream.next_out = output.data();
      stream.avail_out = static_cast<uInt>(output.size());
      result = inflate(&stream, Z_NO_FLUSH);
    }
    inflateEnd(&stream);
    seconds += Seconds(start);
    if (result != Z_STREAM_END || stream.total_out != sizes[0]) std::exit(1);
  }
  return seconds;
}

// One measured operation, in the process the parent started:
//   compress ARCHIVE FILE...   extract ARCHIVE DIRECTORY FILE...
//   rawdeflate PACKED FILE...  rawinflate PACKED
int RunOperation(const std::vector<std::string>& arguments) {
  try {
    const std::string& operation = arguments.at(0);
    const std::vector<std::string> files(arguments.begin() + (operation == "extract" ? 3 : 2),
                                         arguments.end());
    double seconds = 0;
    if (operation == "rawdeflate") {
      seconds = RawDeflate(arguments.at(1), files);
    } else if (operation == "rawinflate") {
      seconds = RawInflate(arguments.at(1));
    } else {
      archive::TVornCompress component(nullptr);
      component.SetCompressedFile(arguments.at(1));
      component.SetFilesToProcess(files);
      const auto start = Clock::now();
      if (operation == "compress") {
        component.Compress(archive::TlzhCommand::lzcOverwrite, 0);
      } else {
        component.SetExtractDirectory(arguments.at(2));
        component.Extract();
      }
      seconds = Seconds(start);
    }
    std::printf("%.6f %ld\n", seconds, PeakMemory());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}

void Measure(const std::string& root, const char* title, int count, size_t size) {
  const TFileSet set = MakeFileSet(root + "/in", count, size);
  const double megabytes = static_cast<double>(set.bytes) / kMegabyte;
  std::printf("%s: %d files of %.1f MiB, %.1f MiB in all\n", title, count,
              static_cast<double>(size) / kMegabyte, megabytes);

  const std::string archiveName = root + "/files.1";
  const std::string packed = root + "/raw.z";
  const auto withFiles = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), set.files.begin(), set.files.end());
    return arguments;
  };
  const std::vector<std::string> rawDeflate = withFiles({"rawdeflate", packed});
  const std::vector<std::string> rawInflate{"rawinflate", packed};
  const std::vector<std::string> compress = withFiles({"compress", archiveName});
  const std::vector<std::string> extract = withFiles({"extract", archiveName, root + "/out"});

  // In turns, each run starting as a first installation would (no archive, no extracted files);
  // the best run counts, since other work on the machine only ever makes a run slower.
  TRun best[4];
  for (auto& run : best) run.seconds = 1e9;
  const auto take = [](TRun& kept, const TRun& run) {
    kept.seconds = std::min(kept.seconds, run.seconds);
    kept.peakMemory = std::max(kept.peakMemory, run.peakMemory);
  };
  for (int run = 0; run < kRuns; ++run) {
    take(best[0], InChild(rawDeflate));
    std::filesystem::remove(archiveName);
    take(best[1], InChild(compress));
    take(best[2], InChild(rawInflate));
    std::filesystem::remove_all(root + "/out");
    take(best[3], InChild(extract));
  }
  const double archiveMegabytes = static_cast<double>(std::filesystem::file_size(archiveName)) / kMegabyte;
  const auto rate = [&](const TRun& run) { return megabytes / run.seconds; };
  const auto memory = [](const TRun& run) { return static_cast<double>(run.peakMemory) / 1024.0; };
  std::printf("  raw deflate  %7.1f MiB/s                  peak memory %6.1f MiB\n", rate(best[0]),
              memory(best[0]));
  std::printf("  Compress     %7.1f MiB/s  %.2fx deflate   peak memory %6.1f MiB   archive %.1f MiB\n",
              rate(best[1]), rate(best[1]) / rate(best[0]), memory(best[1]), archiveMegabytes);
  std::printf("  raw inflate  %7.1f MiB/s                  peak memory %6.1f MiB\n", rate(best[2]),
              memory(best[2]));
  std::printf("  Extract      %7.1f MiB/s  %.2fx inflate   peak memory %6.1f MiB\n", rate(best[3]),
              rate(best[3]) / rate(best[2]), memory(best[3]));
  std::filesystem::remove_all(root + "/in");
  std::filesystem::remove_all(root + "/out");
  std::filesystem::remove(archiveName);
  std::filesystem::remove(packed);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) return RunOperation(std::vector<std::string>(argv + 1, argv + argc));
  const size_t total = (argc > 1 ? static_cast<size_t>(std::atoi(argv[1])) : 48) * 1024 * 1024;
  const std::string root =
      std::filesystem::temp_directory_path().string() + "/archive_bench." + std::to_string(getpid());
  Measure(root, "many small members", 48, total / 48);
  Measure(root, "few large members", 2, total / 2);
  std::filesystem::remove_all(root);
  return 0;
}
