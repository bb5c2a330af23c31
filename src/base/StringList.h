#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/NotifyEvent.h"
#include "base/Persistent.h"

namespace base {

// What a sorted list does when a text it already holds is added.
enum class TDuplicates { dupIgnore, dupAccept, dupError };

// An ordered list of texts, each with an optional object beside it that the list does not own.
// It is the value of list properties in project text ("Strings"), and the base of lists that
// derive data from their lines: they override Changed, which runs after every modification made
// outside BeginUpdate/EndUpdate and once when the outermost EndUpdate closes a batch.
//
// A sorted list keeps its order itself: Add finds the place, Insert, Put and Move are refused,
// and Duplicates decides about equal texts. Comparison ignores the case of ASCII letters unless
// CaseSensitive is set. Index errors raise EStringListError.
class TStringList : public TPersistent {
 public:
  TStringList() = default;
  TStringList(const TStringList&) = delete;
  TStringList& operator=(const TStringList&) = delete;
  ~TStringList() override = default;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Strings(int index) const;
  const std::string& operator[](int index) const { return Strings(index); }
  void Put(int index, std::string text);
  TPersistent* Objects(int index) const;
  void PutObject(int index, TPersistent* object);

  // Both return the index the text ended up at; on a sorted list that ignores duplicates, the
  // index of the text already there.
  int Add(std::string text);
  int AddObject(std::string text, TPersistent* object);
  void Insert(int index, std::string text);
  void InsertObject(int index, std::string text, TPersistent* object);
  void Delete(int index);
  void Clear();
  // Moves the item at currentIndex (with its object) so that it ends up at newIndex.
  void Move(int currentIndex, int newIndex);
  void Exchange(int index1, int index2);
  // Sorts the items (a stable sort: equal texts keep their order). A sorted list is in order
  // already and stays as it is.
  void Sort();

  // Copies the texts and objects of another string list; other classes are refused by the base.
  void Assign(const TPersistent& source) override;

  bool Sorted() const { return sorted_; }
  // Setting it sorts the list.
  void SetSorted(bool sorted);
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates duplicates) { duplicates_ = duplicates; }
  bool CaseSensitive() const { return caseSensitive_; }
  // A sorted list is sorted again under the new comparison.
  void SetCaseSensitive(bool caseSensitive);

  // The index of the first item equal to text, or -1.
  int IndexOf(std::string_view text) const;
  // Binary search, meaningful on a sorted list only: true when text is there; index is its
  // position, or where it would be inserted.
  bool Find(std::string_view text, int& index) const;

  // Every line followed by "\r\n".
  std::string Text() const;
  // Replaces the items by the lines of text, which may end in CR, LF or CRLF; a line break at the
  // very end does not start another line.
  void SetText(std::string_view text);

  // Lines of the form "name=value": the name of line index ("" when it has no "="), the value of
  // the first line with that name ("" when there is none), and its index.
  std::string Names(int index) const;
  std::string Values(std::string_view name) const;
  int IndexOfName(std::string_view name) const;
  // Sets the value of the line with that name, adding the line when missing; an empty value
  // deletes the line.
  void SetValues(std::string_view name, std::string_view value);

  // The texts as a vector; SetItems replaces the items (the published property "Strings").
  std::vector<std::string> Items() const;
  void SetItems(const std::vector<std::string>& items);

  // Between BeginUpdate and the matching EndUpdate, modifications do not report themselves;
  // Changing runs at the outermost BeginUpdate and Changed at the outermost EndUpdate.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }

  TNotifyEvent OnChanging;
  TNotifyEvent OnChange;

 protected:
  // Run before and after each modification while no update is open. The base fires OnChanging
  // and OnChange.
  virtual void Changing();
  virtual void Changed();
  // Compares two texts under the list's case rule: negative, zero or positive.
  int CompareStrings(std::string_view a, std::string_view b) const;

 private:
  struct TItem {
    std::string text;
    TPersistent* object = nullptr;
  };

  // Changing and Changed, while no update is open.
  void NotifyChanging();
  void NotifyChanged();
  // Raises the index error unless 0 <= index < limit.
  static void CheckIndex(int index, int limit);
  void CheckNotSorted() const;
  void InsertItem(int index, std::string text, TPersistent* object);
  void SortItems();

  std::vector<TItem> items_;
  bool sorted_ = false;
  TDuplicates duplicates_ = TDuplicates::dupIgnore;
  bool caseSensitive_ = false;
  int updateCount_ = 0;
};

// The fields of text as SplitFields (Strings.h) gives them; the list is cleared first.
void SplitFields(std::string_view text, char separator, TStringList& list);

}  // namespace base
