/*
 * Ties a string list to its language's parser: Changed asks the language to parse the lines again.
 * Two switches hold that back. WithoutReparse raises a counter in this list, for edits that leave
 * the entries standing; LoadThenParse turns the language's AutoParse off, for loads that should
 * parse once at the end.
 */
#include "ui/LangFormatStrings.h"

#include "base/WindowsApi.h"

#include "base/ClassBuilder.h"
#include "base/FileStream.h"
#include "ui/Language.h"
#include "ui/WindowsText.h"

namespace ui {

const base::TClassInfo& TLangFormatStrings::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TLangFormatStrings>("TLangFormatStrings", &base::TStringList::StaticClassInfo())
          .Build();
  return info;
}

// A count, not a flag, so that a nested call does not lift the outer suspension. The catch lowers
// it again before the error passes on; otherwise the list's changes would no longer reach the
// parser.
template <class F>
void TLangFormatStrings::WithoutReparse(F operation) {
  ++reparseSuspended_;
  try {
    operation();
  } catch (...) {
    --reparseSuspended_;
    throw;
  }
  --reparseSuspended_;
}

template <class F>
void TLangFormatStrings::LoadThenParse(F operation) {
  language_.SetAutoParse(false);
  try {
    operation();
  } catch (...) {
    language_.SetAutoParse(true);
    throw;
  }
  language_.SetAutoParse(true);
  language_.ParseStrings();
}

void TLangFormatStrings::Changed() {
  base::TStringList::Changed();
  if (reparseSuspended_ == 0) language_.ParseStrings();
}

void TLangFormatStrings::Assign(const base::TPersistent& source) {
  LoadThenParse([&] { base::TStringList::Assign(source); });
}

void TLangFormatStrings::AddStrings(const base::TStringList& strings) {
  // Read first: strings may be this list.
  const std::vector<std::string> lines = strings.Items();
  BeginUpdate();
  try {
    for (const std::string& line : lines) Add(line);
  } catch (...) {
    // Closes the update on failure too, so that BeginUpdate keeps its pair.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TLangFormatStrings::LoadFromStream(base::TStream& stream) {
  std::string bytes;
  char buffer[4096];
  for (size_t count; (count = stream.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, count);
  // Decodes only after the last read, since a character of several bytes may straddle two blocks
  // of the buffer.
  SetText(DecodeCodePage(bytes, CodePageOfCharset(language_.Charset())));
}

void TLangFormatStrings::LoadFromFile(const std::string& fileName) {
  LoadThenParse([&] {
    base::TFileStream stream(fileName, base::TFileOpenMode::fmOpenRead,
                             base::TFileShareMode::fmShareDenyWrite);
    LoadFromStream(stream);
  });
}

void TLangFormatStrings::Delete(int index) {
  WithoutReparse([&] { base::TStringList::Delete(index); });
  // Runs only after the line is gone: if the deletion throws, the line indexes stay as they were.
  language_.LineDeleted(index);
}

void TLangFormatStrings::Put(int index, std::string text) {
  WithoutReparse([&] { base::TStringList::Put(index, std::move(text)); });
}

void TLangFormatStrings::PutObject(int index, base::TPersistent* object) {
  WithoutReparse([&] { base::TStringList::PutObject(index, object); });
}

void TLangFormatStrings::Exchange(int index1, int index2) {
  WithoutReparse([&] { base::TStringList::Exchange(index1, index2); });
}

void TLangFormatStrings::Sort() {
  WithoutReparse([&] { base::TStringList::Sort(); });
}

void TLangFormatStrings::SetSorted(bool sorted) {
  WithoutReparse([&] { base::TStringList::SetSorted(sorted); });
}

}  // namespace ui
