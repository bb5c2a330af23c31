#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace archive {

// The manifest of the archives that an installation reads from outside "setup.exe": the net
// archives, "filelist.lst" and the archives of groups kept beside the setup. The build writes it
// into "setup.1" under this name, so that a signed "setup.exe" vouches for every one of them; the
// loading program unpacks it beside the installer, which checks each such file against it before
// it reads from it.
inline constexpr const char* kArchiveManifestName = "ARCHIVES.SHA";

using TManifestDigest = std::array<uint8_t, 32>;

// One archive: its path relative to the build directory (a net archive's is its net folder and
// name, as the installer looks it up), its size and the SHA-256 of its bytes.
struct TManifestEntry {
  std::string name;
  int64_t size = 0;
  TManifestDigest digest{};
};

// Little-endian: a signature of 16 bytes (length byte 15, "ARCHIVEDIGESTS1"), then two lists,
// the archives and the members, each a 32-bit count and per entry a 16-bit length and that many
// bytes of the name in UTF-8, the 64-bit size and the 32 bytes of the digest. Nothing follows the
// last entry.
struct TArchiveManifest {
  std::vector<TManifestEntry> entries;
  // The members of the product's archive "files.1", each by the source path it is stored under,
  // with the size and SHA-256 of its content. A floppy set carries them in volumes whose headers
  // the transfer rewrites at the user's side, so the volumes' bytes are not known when the
  // manifest is written; the content of each member is.
  std::vector<TManifestEntry> members;

  // The entries that a name stands for, compared without regard to ASCII case and to the
  // direction of slashes: the one of that name, else those whose name ends in it after a
  // backslash (an archive relocated into a folder of the build directory keeps its own name).
  std::vector<const TManifestEntry*> Matching(const std::string& name) const;
  // The member stored under name (compared as Matching compares), or nullptr.
  const TManifestEntry* Member(const std::string& name) const;
  // The entry with that size and digest, or nullptr.
  const TManifestEntry* WithContent(int64_t size, const TManifestDigest& digest) const;
};

std::vector<uint8_t> ArchiveManifestBytes(const TArchiveManifest& manifest);
// Raises EVornCompress saying what is wrong with the bytes: a wrong signature, a count or a name
// beyond the end, an empty name or one repeated in its list, a negative size, bytes after the
// last entry.
TArchiveManifest ParseArchiveManifest(std::span<const uint8_t> bytes);

// A digest as 64 lower-case hexadecimal digits.
std::string DigestText(const TManifestDigest& digest);

}  // namespace archive
