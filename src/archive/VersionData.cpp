#include "archive/VersionData.h"

#include <map>
#include <mutex>
#include <optional>

#include "archive/ByteView.h"
#include "base/FileStream.h"
#include "base/TextCompare.h"

namespace archive {

namespace {

// What the cache hands out: the one reading of a file, shared.
class TSharedVersionData : public TVersionData {
 public:
  explicit TSharedVersionData(std::shared_ptr<const TVersionData> data) : data_(std::move(data)) {}
  std::optional<std::vector<uint8_t>> QueryBytes(std::string_view path) const override {
    return data_->QueryBytes(path);
  }
  std::optional<std::string> QueryText(std::string_view path) const override {
    return data_->QueryText(path);
  }

 private:
  std::shared_ptr<const TVersionData> data_;
};

struct TCachedVersionData {
  base::TFileStamp stamp;
  std::shared_ptr<const TVersionData> data;  // null: the file has no version information
};

// By the file's path, compared without regard to ASCII case as Windows does (another spelling of a
// letter beyond ASCII is only another entry).
using TVersionDataMap = std::map<std::string, TCachedVersionData, base::TLessTextAscii>;

// A project of many thousand files stays far below it; past it the cache starts again.
constexpr size_t kCacheEntries = 20'000;

// The cache of the living TVersionDataCache; nothing while there is none.
std::optional<TVersionDataMap>& ActiveCache() {
  static std::optional<TVersionDataMap> cache;
  return cache;
}

// The files known to have no version information, written by any thread.
struct TNotesWithoutVersion {
  std::mutex lock;
  std::map<std::string, base::TFileStamp, base::TLessTextAscii> stamps;
};

TNotesWithoutVersion& NotesWithoutVersion() {
  static TNotesWithoutVersion notes;
  return notes;
}

bool NotedWithoutVersion(const std::string& fileName, const base::TFileStamp& stamp) {
  TNotesWithoutVersion& notes = NotesWithoutVersion();
  const std::lock_guard guard(notes.lock);
  const auto found = notes.stamps.find(fileName);
  return found != notes.stamps.end() && found->second == stamp;
}

}  // namespace

TVersionDataCache::TVersionDataCache() {
  ActiveCache().emplace();
}

TVersionDataCache::~TVersionDataCache() {
  ActiveCache().reset();
  TNotesWithoutVersion& notes = NotesWithoutVersion();
  const std::lock_guard guard(notes.lock);
  notes.stamps.clear();
}

void NoteFileWithoutVersionData(const std::string& fileName, const base::TFileStamp& stamp) {
  TNotesWithoutVersion& notes = NotesWithoutVersion();
  const std::lock_guard guard(notes.lock);
  if (notes.stamps.size() >= kCacheEntries) return;
  notes.stamps.insert_or_assign(fileName, stamp);
}

std::unique_ptr<TVersionData> ReadVersionData(const std::string& fileName) {
  std::optional<TVersionDataMap>& cache = ActiveCache();
  const std::optional<base::TFileStamp> stamp = cache ? base::ReadFileStamp(fileName) : std::nullopt;
  if (!stamp) return ReadPlatformVersionData(fileName);
  auto found = cache->find(fileName);
  if (found == cache->end() || found->second.stamp != *stamp) {
    if (cache->size() >= kCacheEntries) cache->clear();
    std::shared_ptr<const TVersionData> data =
        NotedWithoutVersion(fileName, *stamp) ? nullptr : ReadPlatformVersionData(fileName);
    found = cache->insert_or_assign(fileName, TCachedVersionData{*stamp, std::move(data)}).first;
  }
  if (!found->second.data) return nullptr;
  return std::make_unique<TSharedVersionData>(found->second.data);
}

std::vector<TTranslation> Translations(const TVersionData& data) {
  std::vector<TTranslation> result;
  const auto value = data.QueryBytes("\\VarFileInfo\\Translation");
  if (!value) return result;
  const TByteView view(*value);
  for (size_t offset = 0; view.Contains(offset, 4); offset += 4) {
    result.push_back({view.U16(offset), view.U16(offset + 2)});
  }
  return result;
}

}  // namespace archive
