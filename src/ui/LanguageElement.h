#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/StringList.h"

namespace ui {

class TLanguage;

// A parsed entry of a language's string table: its global string identifier, the language it
// belongs to, and the zero-based index of the table line that defined it.
class TLanguageElement {
 public:
  TLanguageElement(int32_t glid, TLanguage* language, int32_t lineIndex)
      : glid_(glid), language_(language), lineIndex_(lineIndex) {}
  TLanguageElement(const TLanguageElement&) = delete;
  TLanguageElement& operator=(const TLanguageElement&) = delete;
  virtual ~TLanguageElement() = default;

  int32_t GLID() const { return glid_; }
  TLanguage* Language() const { return language_; }
  int32_t LineIndex() const { return lineIndex_; }
  void SetLineIndex(int32_t lineIndex) { lineIndex_ = lineIndex; }

 private:
  int32_t glid_;
  TLanguage* language_;
  int32_t lineIndex_;
};

// A one-line entry. Its text holds at most 255 bytes in the language's code page; a longer text
// is cut after the last whole character that fits.
class TLanguageString : public TLanguageElement {
 public:
  static constexpr size_t kMaxTextBytes = 255;

  // language may be nullptr; the text is then measured in the ANSI code page 1252.
  TLanguageString(int32_t glid, TLanguage* language, int32_t lineIndex, std::string_view text);

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// A multi-line entry (a memo) with its body lines.
class TLanguageMemo : public TLanguageElement {
 public:
  TLanguageMemo(int32_t glid, TLanguage* language, int32_t lineIndex, const std::vector<std::string>& lines);

  base::TStringList& Lines() { return lines_; }
  const base::TStringList& Lines() const { return lines_; }

 private:
  base::TStringList lines_;
};

}  // namespace ui
