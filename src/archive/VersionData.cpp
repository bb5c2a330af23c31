#include "archive/VersionData.h"

#include "archive/ByteView.h"

namespace archive {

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
