/*
 * Builds a small version resource in memory and checks how TVersionBlockTree answers path queries
 * on it, intact and damaged. Text, Binary and Block put together a TNode tree, which Encode
 * flattens into bytes. The damage tests take those bytes and either overwrite one header word,
 * found with BlockOffset and changed with Put16, or cut the buffer short. Encode and BlockOffset
 * must agree on the layout: six header bytes (length, value length, type), then the key.
 */
#include "archive/VersionBlockTree.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using archive::TVersionBlockTree;
using Bytes = std::vector<uint8_t>;

// One block of a version resource, encoded the way resource compilers do it.
struct TNode {
  std::u16string key;
  uint16_t type = 0;         // 1: text value
  uint16_t valueLength = 0;  // characters for text, bytes otherwise
  Bytes value;
  std::vector<TNode> children;
};

void Put16(Bytes& out, size_t at, uint16_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Pad(Bytes& out) {
  while (out.size() % 4 != 0) out.push_back(0);
}

// Padding is measured from the start of the buffer, not of the block, so it is right only if each
// block starts at a multiple of four. The Pad before each child keeps it so.
void Encode(const TNode& node, Bytes& out) {
  const size_t start = out.size();
  // Reserves the header, which is filled in last because the length is known only after the
  // children are written.
  out.resize(start + 6);
  for (char16_t c : node.key + u'\0') {
    out.push_back(static_cast<uint8_t>(c));
    out.push_back(static_cast<uint8_t>(c >> 8));
  }
  Pad(out);
  out.insert(out.end(), node.value.begin(), node.value.end());
  for (const auto& child : node.children) {
    Pad(out);
    Encode(child, out);
  }
  // The length counts the children and the padding between them, but none after the block.
  // CompanyName with Acme takes 6 + 24 bytes, padded to 32, plus 10 for the value: 42.
  Put16(out, start, static_cast<uint16_t>(out.size() - start));
  Put16(out, start + 2, node.valueLength);
  Put16(out, start + 4, node.type);
}

TNode Text(std::u16string key, std::u16string text) {
  // The NUL counts as a character: Acme gives 5, though its value takes 10 bytes.
  TNode node{std::move(key), 1, static_cast<uint16_t>(text.size() + 1), {}, {}};
  for (char16_t c : text + u'\0') {
    node.value.push_back(static_cast<uint8_t>(c));
    node.value.push_back(static_cast<uint8_t>(c >> 8));
  }
  return node;
}

TNode Binary(std::u16string key, Bytes value) {
  // Braces evaluate left to right, so the size is read before value is moved from.
  return TNode{std::move(key), 0, static_cast<uint16_t>(value.size()), std::move(value), {}};
}

TNode Block(std::u16string key, std::vector<TNode> children) {
  return TNode{std::move(key), 1, 0, {}, std::move(children)};
}

Bytes FixedPart() {
  Bytes fixed(52, 0);
  fixed[0] = 0xBD, fixed[1] = 0x04, fixed[2] = 0xEF, fixed[3] = 0xFE;
  fixed[8] = 2, fixed[10] = 1;  // file version 1.2.0.0
  return fixed;
}

Bytes SampleResource() {
  TNode root = Binary(u"VS_VERSION_INFO", FixedPart());
  root.children = {
      Block(u"StringFileInfo",
            {Block(u"040904E4", {Text(u"CompanyName", u"Acme"), Text(u"Company", u"prefix only"),
                                 Text(u"Comment", u"before\0after")})}),
      Block(u"VarFileInfo", {Binary(u"Translation", {0x09, 0x04, 0xE4, 0x04, 0x19, 0x04, 0xE3, 0x04})}),
  };
  Bytes out;
  Encode(root, out);
  return out;
}

// The offset of the block whose key is key (its first occurrence).
size_t BlockOffset(const Bytes& bytes, std::u16string_view key) {
  Bytes pattern;
  for (char16_t c : key) pattern.push_back(static_cast<uint8_t>(c)), pattern.push_back(0);
  const auto found = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  EXPECT_NE(found, bytes.end());
  // The key follows the six header bytes, so stepping back over them gives the start of the block,
  // where its length word lies.
  return static_cast<size_t>(found - bytes.begin()) - 6;
}

TEST(VersionBlockTreeTest, QueriesFollowKeysWithoutRegardToCase) {
  const TVersionBlockTree tree(SampleResource());
  EXPECT_EQ(tree.QueryBytes("\\"), FixedPart());
  EXPECT_EQ(tree.QueryText("\\StringFileInfo\\040904E4\\CompanyName"), "Acme");
  EXPECT_EQ(tree.QueryText("\\stringfileinfo\\040904e4\\COMPANYNAME"), "Acme");
  EXPECT_EQ(tree.QueryText("StringFileInfo\\\\040904E4\\CompanyName\\"), "Acme");  // empty parts are skipped
  // Company stands after CompanyName in the table, so the search must pass a longer key that
  // begins the same way.
  EXPECT_EQ(tree.QueryText("\\StringFileInfo\\040904E4\\Company"), "prefix only");
  EXPECT_EQ(tree.QueryText("\\StringFileInfo\\040904E4\\Comment"), "before");  // text ends at its NUL
  EXPECT_EQ(tree.QueryText("\\StringFileInfo\\040904E4\\CompanyNam"), std::nullopt);
  EXPECT_EQ(tree.QueryText("\\StringFileInfo\\041904E3\\CompanyName"), std::nullopt);
  EXPECT_EQ(tree.QueryText("\\StringFileInfo\\040904E4"), "");  // a block without value
  // Four bytes make one entry, language first, each word low byte first: 09 04 E4 04 gives 0x409
  // and 0x4E4, which is 1252.
  const std::vector<archive::TTranslation> translations{{0x409, 1252}, {0x419, 1251}};
  EXPECT_EQ(archive::Translations(tree), translations);
}

TEST(VersionBlockTreeTest, MalformedBlocksEndTheSearchInsteadOfReadingBeyond) {
  const Bytes good = SampleResource();
  const size_t company = BlockOffset(good, u"CompanyName");
  const size_t table = BlockOffset(good, u"040904E4");
  struct TCase {
    const char* what;
    size_t at;
    uint16_t length;
    std::optional<std::string> expected;  // the company name found afterwards
  };
  // The key case leaves room for the header and five characters. In the last case the child starts
  // 24 bytes into the table, so a table length of 44 ends within the child's key.
  const TCase cases[] = {
      {"a child of length 0", company, 0, std::nullopt},
      {"a child shorter than its header", company, 5, std::nullopt},
      {"a child longer than its parent", company, 0x4000, std::nullopt},
      {"a key without its NUL", company, 6 + 2 * 5, std::nullopt},
      {"a parent that ends inside its child", table, static_cast<uint16_t>(company - table + 20),
       std::nullopt},
  };
  for (const auto& c : cases) {
    Bytes bytes = good;
    Put16(bytes, c.at, c.length);
    const TVersionBlockTree tree(bytes);
    EXPECT_EQ(tree.QueryText("\\StringFileInfo\\040904E4\\CompanyName"), c.expected) << c.what;
  }

  Bytes longValue = good;
  // Only the value length changes. The block's own length still ends it after Acme, and that
  // bounds the text.
  Put16(longValue, company + 2, 0x7FFF);  // the value claims far more characters than the block has
  EXPECT_EQ(TVersionBlockTree(longValue).QueryText("\\StringFileInfo\\040904E4\\CompanyName"), "Acme");
}

TEST(VersionBlockTreeTest, EveryTruncationIsReadSafely) {
  const Bytes good = SampleResource();
  for (size_t size = 0; size < good.size(); ++size) {
    const TVersionBlockTree tree(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)));
    // The root's length no longer fits: nothing at all is found.
    EXPECT_EQ(tree.QueryBytes("\\"), std::nullopt) << size;
    EXPECT_EQ(tree.QueryText("\\StringFileInfo\\040904E4\\CompanyName"), std::nullopt) << size;
  }
}

}  // namespace
