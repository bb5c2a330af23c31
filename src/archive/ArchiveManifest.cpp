/*
 * Turns a manifest of archives and members into bytes and back, and looks entries up by name or by
 * content. ArchiveManifestBytes and ParseArchiveManifest mirror each other: signature, archives,
 * members, in that order, with WriteList and ReadList handling both lists so that the layouts must
 * change together. The lookups scan the lists in order and return pointers into them, which hold
 * only as long as the manifest lives and its lists are not changed.
 */
#include "archive/ArchiveManifest.h"

#include <algorithm>
#include <limits>
#include <set>

#include "archive/ByteReader.h"
#include "archive/ByteWriter.h"
#include "base/Exceptions.h"
#include "base/TextCompare.h"

namespace archive {

namespace {

// A length-prefixed text that fills its 16 bytes.
constexpr const char* kSignatureText = "ARCHIVEDIGESTS1";
constexpr size_t kSignatureCapacity = 15;
// The length, one byte of name, the size and the digest.
constexpr size_t kSmallestEntrySize = 2 + 1 + 8 + 32;

std::string WithBackslashes(std::string name) {
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

// A name as Matching compares it: ASCII letters in upper case, slashes as backslashes.
std::string FoldedName(const std::string& name) {
  std::string folded = WithBackslashes(name);
  for (char& c : folded) {
    // Bytes outside a to z stay as they are, so the UTF-8 bytes of other letters must agree
    // exactly.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return folded;
}

}  // namespace

std::vector<const TManifestEntry*> TArchiveManifest::Matching(const std::string& name) const {
  const std::string wanted = WithBackslashes(name);
  std::vector<const TManifestEntry*> found;
  for (const TManifestEntry& entry : entries) {
    const std::string own = WithBackslashes(entry.name);
    // A match of the whole name ends the search and drops the endings collected so far. Otherwise
    // the ending must start right after a backslash: for "a.1", "net\A.1" matches, since its
    // character 7 - 3 - 1 = 3 is the backslash, while "data.1" has a "t" at 6 - 3 - 1 = 2 and does
    // not.
    if (base::SameTextAscii(own, wanted)) {
      return {&entry};
    } else if (own.size() > wanted.size() && own[own.size() - wanted.size() - 1] == '\\' &&
               base::SameTextAscii(own.substr(own.size() - wanted.size()), wanted)) {
      found.push_back(&entry);
    }
  }
  return found;
}

// Entries of different names may share their content; the first in list order is returned then.
const TManifestEntry* TArchiveManifest::WithContent(int64_t size, const TManifestDigest& digest) const {
  for (const TManifestEntry& entry : entries) {
    if (entry.size == size && entry.digest == digest) return &entry;
  }
  return nullptr;
}

namespace {

// The words the texts of a list use: its entries, each an archive, or its members.
struct TListWords {
  const char* entries;
  const char* entry;
  // Opens a message and is followed by the entry's position counted from 1, hence the capital.
  const char* numbered;
};
constexpr TListWords kArchiveWords{"entries", "archive", "Entry"};
constexpr TListWords kMemberWords{"members", "member", "Member"};

void WriteList(TByteWriter& writer, const std::vector<TManifestEntry>& entries, const TListWords& words) {
  // Through 64 bits: a size_t cast to uint32_t is no cast at all on a 32-bit build.
  const uint64_t count = entries.size();
  if (count > std::numeric_limits<uint32_t>::max())
    throw base::EVornCompress("The manifest of archives cannot hold %d %s",
                              {static_cast<int64_t>(count), words.entries});
  writer.Field(static_cast<uint32_t>(count));
  for (const TManifestEntry& entry : entries) {
    // The length field has 16 bits and counts UTF-8 bytes, not characters. A longer name would
    // have its length cut by the cast below, and a reader would then take the rest of the name for
    // the size and digest.
    if (entry.name.empty() || entry.name.size() > std::numeric_limits<uint16_t>::max()) {
      throw base::EVornCompress("The %s name \"%s\" cannot be written to the manifest of archives",
                                {words.entry, entry.name});
    }
    writer.Field(static_cast<uint16_t>(entry.name.size()));
    writer.Append(reinterpret_cast<const uint8_t*>(entry.name.data()), entry.name.size());
    writer.Field(entry.size);
    writer.Field(entry.digest);
  }
}

std::vector<TManifestEntry> ReadList(TByteReader& reader, size_t totalSize, const TListWords& words) {
  const uint32_t count = reader.U32();
  // Checked before the vector is allocated, so that a damaged count cannot demand gigabytes.
  // Dividing avoids the overflow a product could have on a 32-bit build: with 100 bytes left, 100
  // / 43 allows 2 entries and a count of 3 is refused. This is only an upper bound; the reader
  // still checks each field against the end.
  if (count > reader.Remaining() / kSmallestEntrySize) {
    throw base::EVornCompress("The manifest of archives promises %d %s, more than its %d bytes hold",
                              {int64_t{count}, words.entries, static_cast<int64_t>(totalSize)});
  }
  std::vector<TManifestEntry> entries(count);
  std::set<std::string> names;
  for (uint32_t i = 0; i < count; ++i) {
    TManifestEntry& entry = entries[i];
    // A view into the input, copied into the entry by the next line.
    const auto name = reader.Bytes(reader.U16());
    entry.name.assign(name.begin(), name.end());
    reader.Field(entry.size);
    reader.Field(entry.digest);
    if (entry.name.empty()) {
      throw base::EVornCompress("%s %d of the manifest of archives has no name",
                                {words.numbered, int64_t{i} + 1});
    }
    if (entry.size < 0) {
      throw base::EVornCompress("The %s %s has a negative size in the manifest of archives",
                                {words.entry, entry.name});
    }
    // Folding makes "net/a.1" and "NET\A.1" the same name here, so a lookup that ignores case and
    // slashes cannot meet two equal names in a list.
    if (!names.insert(FoldedName(entry.name)).second) {
      throw base::EVornCompress("The %s %s is named twice in the manifest of archives",
                                {words.entry, entry.name});
    }
  }
  return entries;
}

}  // namespace

// Compares whole names only; unlike Matching, it accepts no ending of a longer path.
const TManifestEntry* TArchiveManifest::Member(const std::string& name) const {
  const std::string wanted = FoldedName(name);
  for (const TManifestEntry& member : members) {
    if (FoldedName(member.name) == wanted) return &member;
  }
  return nullptr;
}

std::vector<uint8_t> ArchiveManifestBytes(const TArchiveManifest& manifest) {
  // The signature with its length byte and the two counts take 24 bytes. Each entry adds 42 bytes
  // and its name, as the smallest size already includes one byte of name: a single archive with a
  // name of 7 bytes gives 24 + 49 = 73.
  size_t size = 1 + kSignatureCapacity + 4 + 4;
  for (const TManifestEntry& entry : manifest.entries) size += kSmallestEntrySize - 1 + entry.name.size();
  for (const TManifestEntry& member : manifest.members) size += kSmallestEntrySize - 1 + member.name.size();
  TByteWriter writer;
  writer.Reserve(size);
  writer.ShortString(kSignatureText, kSignatureCapacity);
  WriteList(writer, manifest.entries, kArchiveWords);
  WriteList(writer, manifest.members, kMemberWords);
  return writer.Bytes();
}

TArchiveManifest ParseArchiveManifest(std::span<const uint8_t> bytes) {
  TByteReader reader(bytes);
  std::string signature;
  // Also ensures that bytes[0] exists below. The count of members is not included; if it is
  // missing, the reader raises when ReadList asks for it.
  if (reader.Remaining() < 1 + kSignatureCapacity + 4) {
    throw base::EVornCompress(
        "The manifest of archives is %d bytes long, too short for its signature and count",
        {static_cast<int64_t>(bytes.size())});
  }
  // A length beyond the field is a wrong signature too, not a text that does not fit.
  if (bytes[0] != kSignatureCapacity)
    throw base::EVornCompress("The manifest of archives has a wrong signature");
  reader.ShortString(signature, kSignatureCapacity);
  if (signature != kSignatureText)
    throw base::EVornCompress("The manifest of archives has a wrong signature");
  TArchiveManifest manifest;
  manifest.entries = ReadList(reader, bytes.size(), kArchiveWords);
  // Names are checked for repeats within each list, so an archive and a member may share one.
  manifest.members = ReadList(reader, bytes.size(), kMemberWords);
  if (reader.Remaining() != 0) {
    throw base::EVornCompress("The manifest of archives has %d bytes after its last entry",
                              {static_cast<int64_t>(reader.Remaining())});
  }
  return manifest;
}

std::string DigestText(const TManifestDigest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(digest.size() * 2);
  for (uint8_t byte : digest) {
    // The high half comes first: 0xAF becomes "af".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0FU];
  }
  return text;
}

}  // namespace archive
