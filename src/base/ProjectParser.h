#pragma once

#include <string>
#include <string_view>

#include "base/ProjectLexer.h"
#include "base/ProjectNode.h"

namespace base {

// Parses project text into its tree of objects without creating anything:
//
//   object Form1: TForm1
//     Caption = 'Setup' + ' ' + #1059
//     Options = [opOne, opTwo]
//     Lines.Strings = (
//       'first'
//       'second')
//     object Install1: TInstall
//     end
//   end
//
// The text holds exactly one root object. Raises EReadError "Line L, column C: ..." for the first
// fault.
TObjectNode ParseProjectText(std::string_view text);

// The recursive-descent parser behind ParseProjectText.
class TProjectParser {
 public:
  explicit TProjectParser(std::string_view text);

  TObjectNode ParseRoot();

 private:
  TObjectNode ParseObject(int depth);
  TPropertyNode ParseProperty();
  TPropertyValue ParseValue();
  TPropertyValue ParseSet();
  TPropertyValue ParseStringList();
  // Strings joined with "+", starting at the current String token.
  std::string ParseJoinedStrings();
  std::string ExpectSymbol(std::string_view what);
  void ExpectPunctuation(char c);
  bool IsPunctuation(char c) const;
  bool IsKeyword(std::string_view keyword) const;
  void NextToken() { token_ = lexer_.Next(); }
  // "<what> expected but <the current token> found".
  [[noreturn]] void Unexpected(std::string_view what) const;

  TProjectLexer lexer_;
  TToken token_;
};

}  // namespace base
