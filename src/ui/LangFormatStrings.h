#pragma once

#include <string>

#include "base/Stream.h"
#include "base/StringList.h"

namespace ui {

class TLanguage;

// The text of a language's string table, one line per item. Changes re-parse the table while the
// language's AutoParse is on: Add, AddObject, AddStrings, Insert, Move, Clear, LoadFromStream and
// the published "Strings" after every change; Assign and LoadFromFile once, after the whole load.
// Delete keeps the entries and moves the line index of every one-line entry below the deleted
// line up by one; replacing a line, exchanging lines and sorting keep the entries as they are.
//
// Those last operations hide the string list's own; called through a plain TStringList they
// re-parse instead, which gives the entries of the new lines.
class TLangFormatStrings : public base::TStringList {
 public:
  explicit TLangFormatStrings(TLanguage& language) : language_(language) {}

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TLanguage& Language() const { return language_; }

  void Assign(const base::TPersistent& source) override;
  void AddStrings(const base::TStringList& strings);
  // The bytes of the stream, from its position to its end, as lines in the language's code page.
  void LoadFromStream(base::TStream& stream);
  // The same for a file; raises base::EFileStreamError when the file cannot be read.
  void LoadFromFile(const std::string& fileName);

  void Delete(int index);
  void Put(int index, std::string text);
  void PutObject(int index, base::TPersistent* object);
  void Exchange(int index1, int index2);
  void Sort();
  void SetSorted(bool sorted);

 protected:
  void Changed() override;

 private:
  // Runs operation with AutoParse off and parses once afterwards; when the operation fails,
  // AutoParse comes back on and nothing is parsed.
  template <class F>
  void LoadThenParse(F operation);
  template <class F>
  void WithoutReparse(F operation);

  TLanguage& language_;
  int reparseSuspended_ = 0;
};

}  // namespace ui
