// Feeds arbitrary bytes to the reader of PE version resources: once as a whole image, once as the
// bytes of a version resource itself. Neither may crash, hang or read outside its input.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "archive/PeVersionResource.h"
#include "archive/VersionBlockTree.h"
#include "archive/VersionInfoReading.h"

namespace {
void ReadEverything(const archive::TVersionData& data) {
  archive::TVersionInfo info;
  archive::FillVersionInfo(&data, 0x409, 1252, info);
  for (const auto& translation : archive::Translations(data)) {
    archive::FillVersionInfo(&data, translation.language, translation.codePage, info);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  if (const auto resource = archive::ReadPeVersionResource(archive::TMemoryByteSource(bytes))) {
    ReadEverything(archive::TVersionBlockTree(*resource));
  }
  ReadEverything(archive::TVersionBlockTree(std::vector<uint8_t>(bytes.begin(), bytes.end())));
  return 0;
}
