#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/VersionData.h"

namespace archive {

// The version information held in the bytes of a version resource: a tree of blocks, each with a
// length, a value length, a type, a UTF-16 key, a value and children, every part aligned on four
// bytes. Queries never read outside the bytes; a block that does not fit its parent ends the
// search among that parent's children.
class TVersionBlockTree : public TVersionData {
 public:
  explicit TVersionBlockTree(std::vector<uint8_t> resource) : bytes_(std::move(resource)) {}

  std::optional<std::vector<uint8_t>> QueryBytes(std::string_view path) const override;
  std::optional<std::string> QueryText(std::string_view path) const override;

 private:
  struct TBlock {
    size_t keyStart = 0;
    size_t keyChars = 0;
    size_t valueStart = 0;
    size_t valueLength = 0;  // as stored: characters for text values, bytes otherwise
    size_t childrenStart = 0;
    size_t end = 0;
  };

  std::optional<TBlock> ParseBlock(size_t start, size_t containerEnd) const;
  std::optional<TBlock> FindChild(const TBlock& parent, std::u16string_view key) const;
  std::optional<TBlock> Find(std::string_view path) const;
  bool KeyIs(const TBlock& block, std::u16string_view key) const;
  // The value's bytes, cut at the block's end.
  std::vector<uint8_t> ValueBytes(const TBlock& block, size_t count) const;

  std::vector<uint8_t> bytes_;
};

}  // namespace archive
