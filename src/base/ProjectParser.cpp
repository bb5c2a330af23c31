/*
 * Builds a tree of object and property nodes by recursive descent with one token of lookahead.
 * token_ holds the token not yet consumed: each parsing method starts with it on the first token
 * of its construct and leaves it on the first token after. ParseObject calls itself for nested
 * objects and ParseProperty for the rest, which hands the value to ParseValue. The first mismatch
 * throws with the position of the current token, so no partial tree is returned.
 */
#include "base/ProjectParser.h"

#include <utility>

#include "base/TextCompare.h"
#include "base/Unicode.h"

namespace base {

namespace {
// Deep enough for any form; it keeps malformed text from exhausting the stack.
constexpr int kMaxNesting = 100;

// The first three kinds get fixed words because the lexer leaves their text empty.
std::string Describe(const TToken& token) {
  switch (token.kind) {
    case TTokenKind::EndOfText:
      return "end of text";
    case TTokenKind::String:
      return "a string";
    case TTokenKind::Binary:
      return "binary data";
    case TTokenKind::Symbol:
    case TTokenKind::Integer:
    case TTokenKind::Float:
    case TTokenKind::Punctuation:
      break;
  }
  return "'" + token.text + "'";
}
}  // namespace

TObjectNode ParseProjectText(std::string_view text) {
  return TProjectParser(text).ParseRoot();
}

TProjectParser::TProjectParser(std::string_view text) : lexer_(text) {
  // Loads the first token, which ParseRoot examines before consuming anything.
  NextToken();
}

TObjectNode TProjectParser::ParseRoot() {
  if (!IsKeyword("object")) Unexpected("'object'");
  TObjectNode root = ParseObject(0);
  // A second object or stray text after the root's "end" is an error.
  if (token_.kind != TTokenKind::EndOfText) Unexpected("End of text");
  return root;
}

TObjectNode TProjectParser::ParseObject(int depth) {
  // The root has depth 0, so 100 levels are accepted and the 101st throws.
  if (depth >= kMaxNesting) throw ReadErrorAt(token_.position, "Objects nested too deeply");
  TObjectNode node;
  node.position = token_.position;
  NextToken();
  node.namePosition = token_.position;
  // Whether this is the name or the class is known only from the next token: a colon makes it the
  // name, otherwise it is the class and the name stays empty.
  std::string first = ExpectSymbol("Identifier");
  if (IsPunctuation(':')) {
    NextToken();
    node.name = std::move(first);
    node.classPosition = token_.position;
    node.className = ExpectSymbol("Class name");
  } else {
    node.className = std::move(first);
    node.classPosition = node.namePosition;
  }
  for (;;) {
    // Both keywords are ordinary symbols to the lexer, so they must be tested before the property
    // branch, which would take them as names.
    if (IsKeyword("end")) {
      NextToken();
      return node;
    }
    if (IsKeyword("object")) {
      node.children.push_back(ParseObject(depth + 1));
    } else if (token_.kind == TTokenKind::Symbol) {
      node.properties.push_back(ParseProperty());
    } else if (token_.kind == TTokenKind::EndOfText) {
      Unexpected("'end'");
    } else {
      Unexpected("Property name, 'object' or 'end'");
    }
  }
}

TPropertyNode TProjectParser::ParseProperty() {
  TPropertyNode property;
  property.position = token_.position;
  // ParseObject has already checked that the current token is a symbol.
  property.name = token_.text;
  NextToken();
  // The lexer delivers "Font.Name" as three tokens, which are joined again here.
  while (IsPunctuation('.')) {
    NextToken();
    property.name += '.';
    property.name += ExpectSymbol("Identifier");
  }
  ExpectPunctuation('=');
  property.valuePosition = token_.position;
  property.value = ParseValue();
  return property;
}

TPropertyValue TProjectParser::ParseValue() {
  TPropertyValue value;
  switch (token_.kind) {
    case TTokenKind::Integer:
      value = token_.integer;
      break;
    case TTokenKind::Float:
      value = token_.real;
      break;
    case TTokenKind::String:
      // Strings, sets and lists return directly because their methods have already moved past the
      // value; the single-token kinds break out to the NextToken at the end.
      return ParseJoinedStrings();
    case TTokenKind::Symbol:
      // The words that open and close objects are never values; a missing value is then found
      // where it is missing, not at the end of the text.
      if (IsKeyword("end") || IsKeyword("object")) Unexpected("Value");
      value = TIdentValue{token_.text};
      break;
    case TTokenKind::Binary:
      value = TBinaryValue{std::move(token_.bytes)};
      break;
    case TTokenKind::Punctuation:
      if (IsPunctuation('[')) return ParseSet();
      if (IsPunctuation('(')) return ParseStringList();
      Unexpected("Value");
    case TTokenKind::EndOfText:
      Unexpected("Value");
  }
  NextToken();
  return value;
}

TPropertyValue TProjectParser::ParseSet() {
  NextToken();
  TSetValue set;
  // "[]" is an empty set, but a comma must be followed by another identifier, so "[a,]" throws.
  if (IsPunctuation(']')) {
    NextToken();
    return set;
  }
  for (;;) {
    set.elements.push_back(ExpectSymbol("Identifier"));
    if (IsPunctuation(']')) {
      NextToken();
      return set;
    }
    if (!IsPunctuation(',')) Unexpected("',' or ']'");
    NextToken();
  }
}

TPropertyValue TProjectParser::ParseStringList() {
  NextToken();
  TStringListValue list;
  // Items have no separator but blanks, and "+" continues an item: ('a' 'b' + 'c') gives the two
  // items "a" and "bc".
  for (;;) {
    if (IsPunctuation(')')) {
      NextToken();
      return list;
    }
    if (token_.kind != TTokenKind::String) Unexpected("String or ')'");
    list.items.push_back(ParseJoinedStrings());
  }
}

std::string TProjectParser::ParseJoinedStrings() {
  std::u16string joined = std::move(token_.string);
  NextToken();
  while (IsPunctuation('+')) {
    NextToken();
    if (token_.kind != TTokenKind::String) Unexpected("String");
    joined += token_.string;
    NextToken();
  }
  return Utf16ToUtf8(joined);
}

std::string TProjectParser::ExpectSymbol(std::string_view what) {
  if (token_.kind != TTokenKind::Symbol) Unexpected(what);
  // The text can be moved out because NextToken replaces the token straight away.
  std::string text = std::move(token_.text);
  NextToken();
  return text;
}

void TProjectParser::ExpectPunctuation(char c) {
  if (!IsPunctuation(c)) Unexpected("'" + std::string(1, c) + "'");
  NextToken();
}

bool TProjectParser::IsPunctuation(char c) const {
  return token_.kind == TTokenKind::Punctuation && token_.text.size() == 1 && token_.text[0] == c;
}

bool TProjectParser::IsKeyword(std::string_view keyword) const {
  return token_.kind == TTokenKind::Symbol && SameTextAscii(token_.text, keyword);
}

// Callers put quotes around literal text themselves, so a missing end reads "'end' expected but
// end of text found".
void TProjectParser::Unexpected(std::string_view what) const {
  throw ReadErrorAt(token_.position, "%s expected but %s found", {what, Describe(token_)});
}

}  // namespace base
