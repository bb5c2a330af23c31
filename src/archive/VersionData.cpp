#include "archive/VersionData.h"

#include <algorithm>
#include <map>

#include "archive/ByteView.h"
#include "base/FileStream.h"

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

// A project of many thousand files stays far below it; past it the cache starts again.
constexpr size_t kCacheEntries = 20'000;

std::map<std::string, TCachedVersionData>*& ActiveCache() {
  static std::map<std::string, TCachedVersionData>* cache = nullptr;
  return cache;
}

}  // namespace

TVersionDataCache::TVersionDataCache() {
  if (ActiveCache() == nullptr) ActiveCache() = new std::map<std::string, TCachedVersionData>();
}

TVersionDataCache::~TVersionDataCache() {
  delete ActiveCache();
  ActiveCache() = nullptr;
}

std::unique_ptr<TVersionData> ReadVersionData(const std::string& fileName) {
  std::map<std::string, TCachedVersionData>* cache = ActiveCache();
  const std::optional<base::TFileStamp> stamp =
      cache != nullptr ? base::ReadFileStamp(fileName) : std::nullopt;
  if (!stamp) return ReadPlatformVersionData(fileName);
  // Windows names compare without regard to case; another spelling is only another entry.
  std::string key = fileName;
  std::transform(key.begin(), key.end(), key.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  auto found = cache->find(key);
  if (found == cache->end() || found->second.stamp != *stamp) {
    if (cache->size() >= kCacheEntries) cache->clear();
    std::shared_ptr<const TVersionData> data = ReadPlatformVersionData(fileName);
    found = cache->insert_or_assign(key, TCachedVersionData{*stamp, std::move(data)}).first;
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
