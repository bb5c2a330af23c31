/*
 * Looks up values in a version resource by path. Find parses the root block at offset 0 and
 * descends one path component at a time: FindChild walks the siblings, and ParseBlock measures
 * each block against its parent's end. A TBlock holds offsets into bytes_, not copies; QueryBytes
 * and QueryText copy the value out through ValueBytes.
 */
#include "archive/VersionBlockTree.h"

#include <algorithm>

#include "archive/ByteView.h"
#include "base/Unicode.h"

namespace archive {

namespace {
constexpr size_t kBlockHeaderSize = 6;  // length, value length, type
constexpr uint16_t kTextType = 1;

// Rounds up to a multiple of four: 38 becomes 40, and 40 stays 40.
size_t Align4(size_t position) {
  return (position + 3) & ~size_t{3};
}

char16_t FoldAscii(char16_t c) {
  return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}
}  // namespace

std::optional<TVersionBlockTree::TBlock> TVersionBlockTree::ParseBlock(size_t start,
                                                                       size_t containerEnd) const {
  const TByteView view(bytes_);
  // start is compared with containerEnd before the subtraction, which would otherwise wrap round
  // to a huge size.
  if (containerEnd > bytes_.size() || start > containerEnd || containerEnd - start < kBlockHeaderSize) {
    return std::nullopt;
  }
  const size_t length = view.U16(start);
  // The lower bound also keeps FindChild moving: a length of 0 would leave it at the same block
  // for ever.
  if (length < kBlockHeaderSize || length > containerEnd - start) return std::nullopt;
  TBlock block;
  block.end = start + length;
  block.keyStart = start + kBlockHeaderSize;
  size_t position = block.keyStart;
  while (true) {
    if (block.end - position < 2) return std::nullopt;  // a key without its terminating NUL
    if (view.U16(position) == 0) break;
    position += 2;
  }
  block.keyChars = (position - block.keyStart) / 2;
  // With start 0 and a 15-character key, the NUL is at 6 + 30 = 36 and the value starts at
  // Align4(38) = 40. Alignment or a false value length can put valueStart and childrenStart past
  // end; ValueBytes and FindChild compare them with it before use.
  block.valueStart = Align4(position + 2);
  block.valueLength = view.U16(start + 2);
  const size_t valueBytes = view.U16(start + 4) == kTextType ? 2 * block.valueLength : block.valueLength;
  block.childrenStart = Align4(block.valueStart + valueBytes);
  return block;
}

bool TVersionBlockTree::KeyIs(const TBlock& block, std::u16string_view key) const {
  if (block.keyChars != key.size()) return false;
  const TByteView view(bytes_);
  for (size_t i = 0; i < key.size(); ++i) {
    if (FoldAscii(view.U16(block.keyStart + 2 * i)) != FoldAscii(key[i])) return false;
  }
  return true;
}

std::optional<TVersionBlockTree::TBlock> TVersionBlockTree::FindChild(const TBlock& parent,
                                                                      std::u16string_view key) const {
  size_t position = parent.childrenStart;
  while (position < parent.end) {
    const auto child = ParseBlock(position, parent.end);
    if (!child) return std::nullopt;
    if (KeyIs(*child, key)) return child;
    position = Align4(child->end);
  }
  return std::nullopt;
}

std::optional<TVersionBlockTree::TBlock> TVersionBlockTree::Find(std::string_view path) const {
  auto block = ParseBlock(0, bytes_.size());
  while (block && !path.empty()) {
    const size_t slash = path.find('\\');
    const std::string_view component = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // A leading backslash gives an empty component, which leaves the block as it is:
    // "\VarFileInfo\Translation" passes the root, then looks for VarFileInfo, then for Translation
    // in it.
    if (component.empty()) continue;
    block = FindChild(*block, base::Utf8ToUtf16(component));
  }
  return block;
}

std::vector<uint8_t> TVersionBlockTree::ValueBytes(const TBlock& block, size_t count) const {
  // Besides giving an empty value, this keeps the subtraction below from wrapping when valueStart
  // lies past end.
  if (block.valueStart >= block.end) return {};
  const size_t available = std::min(count, block.end - block.valueStart);
  const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(block.valueStart);
  return std::vector<uint8_t>(first, first + static_cast<std::ptrdiff_t>(available));
}

std::optional<std::vector<uint8_t>> TVersionBlockTree::QueryBytes(std::string_view path) const {
  const auto block = Find(path);
  if (!block) return std::nullopt;
  return ValueBytes(*block, block->valueLength);
}

std::optional<std::string> TVersionBlockTree::QueryText(std::string_view path) const {
  const auto block = Find(path);
  if (!block) return std::nullopt;
  // The stored length is taken as characters whatever the block's type. For a value counted in
  // bytes the doubled size can reach beyond it, but ValueBytes stops at the block's end and the
  // loop at the first NUL.
  const auto bytes = ValueBytes(*block, 2 * block->valueLength);
  std::u16string text;
  // Units are little-endian, so the bytes 0x41 0x00 give 0x0041; an odd last byte is dropped.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (unit == 0) break;
    text.push_back(unit);
  }
  return base::Utf16ToUtf8(text);
}

}  // namespace archive
