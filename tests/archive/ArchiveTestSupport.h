#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/VornCompress.h"
#include "base/FileStream.h"
#include "support/TempDirectory.h"

namespace archivetest {

using testsupport::ReadTextFile;
using testsupport::TempDirectory;
using testsupport::WriteTextFile;

// Bytes that deflate well (words of a small vocabulary) or not at all, the same for a seed on
// every run.
inline std::string CompressibleBytes(size_t size, uint32_t seed) {
  static const char* const kWords[] = {"setup ", "archive ", "volume ", "member ", "header ", "disk\r\n"};
  std::string text;
  uint32_t state = seed * 2654435761U + 1;
  while (text.size() < size) {
    state = state * 1103515245U + 12345U;
    text += kWords[(state >> 16) % 6];
  }
  text.resize(size);
  return text;
}

inline std::string RandomBytes(size_t size, uint32_t seed) {
  std::string bytes(size, '\0');
  uint64_t state = seed + 0x9E3779B97F4A7C15ULL;
  for (char& c : bytes) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    c = static_cast<char>(state & 0xFFU);
  }
  return bytes;
}

// 2001-02-03 04:05:06 UTC and later points, as Windows file times.
constexpr uint64_t kBaseFileTime = 126200499060000000ULL;
constexpr uint64_t kOneHour = 36'000'000'000ULL;

inline void SetFileTime(const std::string& fileName, uint64_t fileTime) {
  base::TFileStream(fileName, base::TFileOpenMode::fmOpenWrite).SetLastWriteTime(fileTime);
}

inline uint64_t FileTimeOf(const std::string& fileName) {
  return base::TFileStream(fileName, base::TFileOpenMode::fmOpenRead).LastWriteTime();
}

// A file with content and a fixed date.
inline void MakeFile(const std::string& fileName, const std::string& content,
                     uint64_t fileTime = kBaseFileTime) {
  WriteTextFile(fileName, content);
  SetFileTime(fileName, fileTime);
}

// Stores files in the archive archiveName with a component of its own.
inline void CompressFiles(const std::string& archiveName, const std::vector<std::string>& files,
                          archive::TlzhCommand mode = archive::TlzhCommand::lzcOverwrite,
                          int32_t uniqueID = 0) {
  archive::TVornCompress component(nullptr);
  component.SetCompressedFile(archiveName);
  component.SetFilesToProcess(files);
  component.Compress(mode, uniqueID);
}

// Little-endian patches of archive bytes, for bad-input fixtures.
inline void PatchI32(std::string& bytes, size_t offset, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(bits >> (8 * i) & 0xFFU);
}

inline int32_t ReadI32(const std::string& bytes, size_t offset) {
  uint32_t bits = 0;
  for (size_t i = 4; i-- > 0;) bits = bits << 8 | static_cast<uint8_t>(bytes[offset + i]);
  return static_cast<int32_t>(bits);
}

// Positions of fields within a header record.
constexpr size_t kDataEndField = 16;
constexpr size_t kFileNameField = 20;
constexpr size_t kNextHeaderField = 124;
constexpr size_t kFileSizeField = 128;
constexpr size_t kDataStartField = 132;

}  // namespace archivetest
