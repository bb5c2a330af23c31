// Writes the seed corpus of ArchiveFuzz into the directory given: archives and a volume set made
// by the archive component itself, in the fuzzer's input form (see ArchiveFuzz.cpp). With a
// second directory, also LoaderFuzz's seed there: a small self-extracting setup around one of
// those archives.
#include <cstdio>
#include <string>
#include <vector>

#include "archive/CappedStream.h"
#include "archive/SelfExtractTrailer.h"
#include "archive/VornCompress.h"
#include "base/FileStream.h"

namespace {

// The buffer is sized from the file and then cut to the count really read, so a short read leaves
// no zero bytes at the end.
std::string ReadFile(const std::string& name) {
  base::TFileStream file(name, base::TFileOpenMode::fmOpenRead);
  std::string bytes(static_cast<size_t>(file.Size()), '\0');
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  return bytes;
}

void WriteFile(const std::string& name, const std::string& bytes) {
  base::TFileStream file(name, base::TFileOpenMode::fmCreate);
  file.Write(bytes.data(), bytes.size());
}

// Gives the low 32 bits with the lowest byte first: 9000 is 0x2328 and becomes 28 23 00 00.
std::string Length(size_t size) {
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(size >> shift & 0xFFU);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: ArchiveFuzzSeeds CORPUS_DIRECTORY [LOADER_CORPUS_DIRECTORY]\n");
    return 2;
  }
  const std::string corpus = argv[1];
  // This creates a file to reserve the name; it is deleted so that a directory can take its place.
  std::string work = base::CreateUniqueTempFile();
  base::DeleteFile(work);
  base::ForceDirectories(work + "/vols");
  base::ForceDirectories(corpus);
  std::string noise;
  // A generator with a fixed start gives the same bytes on every run; the first is 198. Bits 16 to
  // 23 are used because the lowest bits repeat after short periods. Such bytes hardly shrink, so
  // the archive outgrows two volumes of 9,000 bytes.
  for (uint32_t state = 1; noise.size() < 20000;) {
    state = state * 1103515245U + 12345U;
    noise += static_cast<char>(state >> 16 & 0xFFU);
  }
  WriteFile(work + "/a.txt", "alpha alpha alpha alpha");
  WriteFile(work + "/empty.txt", "");
  WriteFile(work + "/noise.bin", noise);

  archive::TVornCompress component(nullptr);
  component.SetCompressedFile(work + "/files.1");
  component.SetFilesToProcess({work + "/a.txt", work + "/empty.txt"});
  component.Compress(archive::TlzhCommand::lzcOverwrite, 3);
  // Done before the noise is added, so that this seed stays small.
  if (argc == 3) {
    const std::string loader = "MZ" + std::string(30, 'L');
    const std::string setupArchive = ReadFile(work + "/files.1");
    // The end is the offset of the archive's last byte, not the one after it: a 32-byte loader and
    // a 100-byte archive give 32 and 131.
    const auto setupEnd = static_cast<int32_t>(loader.size() + setupArchive.size() - 1);
    const std::vector<uint8_t> trailer = archive::SelfExtractTrailerBytes(
        archive::MakeSelfExtractTrailer(static_cast<int32_t>(loader.size()), setupEnd, 0, 0));
    base::ForceDirectories(argv[2]);
    WriteFile(std::string(argv[2]) + "/setup.exe",
              loader + setupArchive + std::string(trailer.begin(), trailer.end()));
  }
  component.SetFilesToProcess({work + "/noise.bin"});
  component.Compress(archive::TlzhCommand::lzcOnlyAdd, 4);
  // The leading zero byte selects 0 % 3 + 1 = 1 volume, so the whole rest is the archive.
  WriteFile(corpus + "/chained", std::string(1, '\0') + ReadFile(work + "/files.1"));
  WriteFile(corpus + "/empty", std::string(1, '\0') + std::string(5, '\0'));

  // The same archive on three volumes of 9,000 bytes (more than one copy chunk).
  component.CreateVolume = [](const std::string& name) -> std::unique_ptr<base::TStream> {
    return std::make_unique<archive::TCappedStream>(
        std::make_unique<base::TFileStream>(name, base::TFileOpenMode::fmCreate), 9000);
  };
  // Leaves the proposed name unchanged, so the copy goes on to the next volume without asking.
  component.OnNewDisk = [](archive::TVornCompress&, int, std::string&) {};
  component.CopyToVolumes(work + "/vols", "files.1");
  // Selects 2 % 3 + 1 = 3 volumes; the third gets no length because it takes the rest.
  std::string set(1, '\2');
  std::vector<std::string> volumes;
  for (int k = 1; k <= 3; ++k) volumes.push_back(ReadFile(work + "/vols/files." + std::to_string(k)));
  set += Length(volumes[0].size()) + volumes[0] + Length(volumes[1].size()) + volumes[1] + volumes[2];
  WriteFile(corpus + "/volumes", set);
  for (const char* name : {"/a.txt", "/empty.txt", "/noise.bin", "/files.1", "/vols/files.1", "/vols/files.2",
                           "/vols/files.3"}) {
    base::DeleteFile(work + name);
  }
  // Only an empty directory can be removed, so the files go first, then the inner directory, then
  // the outer one.
  std::remove((work + "/vols").c_str());
  std::remove(work.c_str());
  return 0;
}
