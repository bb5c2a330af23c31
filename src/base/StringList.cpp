/*
 * A single modification checks its arguments, runs NotifyChanging, changes items_ and runs
 * NotifyChanged, so a refused call leaves the items alone and reports nothing. Assign, SetText and
 * SetItems wrap a Clear and a run of adds in one update, where updateCount_ silences the steps
 * between. Sorted order rests on Find, which gives AddObject the place and IndexOf the match; it
 * works only because SortItems used the same CompareStrings. Names and values are not stored
 * apart: lines are cut at their first equals sign when read.
 */
#include "base/StringList.h"

#include <algorithm>
#include <iterator>

#include "base/ClassBuilder.h"
#include "base/Exceptions.h"
#include "base/Strings.h"

namespace base {

namespace {

// Runs batch inside one update. The update is closed on failure too, so that what did change is
// reported; the closing is not left to a destructor because Changed may raise.
template <class F>
void InOneUpdate(TStringList& list, F batch) {
  list.BeginUpdate();
  try {
    batch();
  } catch (...) {
    list.EndUpdate();
    throw;
  }
  list.EndUpdate();
}

int LowerAscii(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
}

}  // namespace

const TClassInfo& TStringList::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TStringList>("TStringList", &TPersistent::StaticClassInfo())
                                     .StringList("Strings", &TStringList::Items, &TStringList::SetItems)
                                     .Build();
  return info;
}

void TStringList::CheckIndex(int index, int limit) {
  if (index < 0 || index >= limit) throw EStringListError("List index out of bounds (%d)", {index});
}

void TStringList::CheckNotSorted() const {
  if (sorted_) throw EStringListError("Operation not allowed on sorted list");
}

void TStringList::NotifyChanging() {
  if (updateCount_ == 0) Changing();
}

void TStringList::NotifyChanged() {
  if (updateCount_ == 0) Changed();
}

void TStringList::Changing() {
  if (OnChanging) OnChanging(this);
}

void TStringList::Changed() {
  if (OnChange) OnChange(this);
}

void TStringList::BeginUpdate() {
  // Runs before the count rises: if Changing raises, no update is open and no EndUpdate is owed,
  // so InOneUpdate can call this outside its try block.
  if (updateCount_ == 0) Changing();
  ++updateCount_;
}

void TStringList::EndUpdate() {
  // An EndUpdate without a BeginUpdate does nothing; a negative count would silence the
  // notifications, which test for exactly 0.
  if (updateCount_ == 0) return;
  --updateCount_;
  if (updateCount_ == 0) Changed();
}

const std::string& TStringList::Strings(int index) const {
  CheckIndex(index, Count());
  return items_[static_cast<size_t>(index)].text;
}

void TStringList::Put(int index, std::string text) {
  CheckNotSorted();
  CheckIndex(index, Count());
  NotifyChanging();
  items_[static_cast<size_t>(index)].text = std::move(text);
  NotifyChanged();
}

TPersistent* TStringList::Objects(int index) const {
  CheckIndex(index, Count());
  return items_[static_cast<size_t>(index)].object;
}

void TStringList::PutObject(int index, TPersistent* object) {
  CheckIndex(index, Count());
  NotifyChanging();
  items_[static_cast<size_t>(index)].object = object;
  NotifyChanged();
}

int TStringList::Add(std::string text) {
  return AddObject(std::move(text), nullptr);
}

// On an unsorted list index stays at Count() and the text is appended; on a sorted one Find
// overwrites it with the place. An ignored duplicate drops the object passed in and keeps the
// stored one. An accepted duplicate goes before its equals: adding b to a, b, c inserts at 1.
int TStringList::AddObject(std::string text, TPersistent* object) {
  int index = Count();
  if (sorted_ && Find(text, index)) {
    if (duplicates_ == TDuplicates::dupIgnore) return index;
    if (duplicates_ == TDuplicates::dupError) throw EStringListError("String list does not allow duplicates");
  }
  InsertItem(index, std::move(text), object);
  return index;
}

void TStringList::Insert(int index, std::string text) {
  InsertObject(index, std::move(text), nullptr);
}

void TStringList::InsertObject(int index, std::string text, TPersistent* object) {
  CheckNotSorted();
  CheckIndex(index, Count() + 1);
  InsertItem(index, std::move(text), object);
}

// Checks nothing itself: index must lie in 0 to Count(), and on a sorted list be the place Find
// gave, or later binary searches miss items.
void TStringList::InsertItem(int index, std::string text, TPersistent* object) {
  NotifyChanging();
  items_.insert(items_.begin() + index, TItem{std::move(text), object});
  NotifyChanged();
}

void TStringList::Delete(int index) {
  CheckIndex(index, Count());
  NotifyChanging();
  items_.erase(items_.begin() + index);
  NotifyChanged();
}

void TStringList::Clear() {
  if (items_.empty()) return;
  NotifyChanging();
  items_.clear();
  NotifyChanged();
}

void TStringList::Move(int currentIndex, int newIndex) {
  // Checked before anything moves: a refused move must not lose the item.
  CheckIndex(currentIndex, Count());
  CheckIndex(newIndex, Count());
  if (currentIndex == newIndex) return;
  CheckNotSorted();
  NotifyChanging();
  const auto current = items_.begin() + currentIndex;
  const auto target = items_.begin() + newIndex;
  // Rotating shifts the items in between by one place and keeps their order. With a, b, c, d,
  // moving 0 to 2 rotates the first three into b, c, a, d; moving 3 to 1 rotates the last three
  // into a, d, b, c.
  if (currentIndex < newIndex) {
    std::rotate(current, std::next(current), std::next(target));
  } else {
    std::rotate(target, current, std::next(current));
  }
  NotifyChanged();
}

void TStringList::Exchange(int index1, int index2) {
  CheckIndex(index1, Count());
  CheckIndex(index2, Count());
  NotifyChanging();
  std::swap(items_[static_cast<size_t>(index1)], items_[static_cast<size_t>(index2)]);
  NotifyChanged();
}

void TStringList::Sort() {
  if (!sorted_) SortItems();
}

void TStringList::SortItems() {
  if (items_.size() < 2) return;
  NotifyChanging();
  std::stable_sort(items_.begin(), items_.end(),
                   [this](const TItem& a, const TItem& b) { return CompareStrings(a.text, b.text) < 0; });
  NotifyChanged();
}

void TStringList::SetSorted(bool sorted) {
  if (sorted == sorted_) return;
  if (sorted) SortItems();
  // Set after sorting, so the flag does not promise an order that is not there yet; code run by
  // the change notification still sees the old value. Sorting drops no equal texts, whatever
  // Duplicates says.
  sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
  if (caseSensitive == caseSensitive_) return;
  caseSensitive_ = caseSensitive;
  if (sorted_) SortItems();
}

void TStringList::Assign(const TPersistent& source) {
  const auto* list = dynamic_cast<const TStringList*>(&source);
  if (list == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  // Without this, Clear would empty the source before it is copied.
  if (list == this) return;
  InOneUpdate(*this, [&] {
    Clear();
    // AddObject applies this list's own Sorted and Duplicates, which are not copied, so the result
    // can differ from the source in order and number.
    for (const TItem& item : list->items_) AddObject(item.text, item.object);
  });
}

int TStringList::CompareStrings(std::string_view a, std::string_view b) const {
  if (caseSensitive_) return a.compare(b);
  // Bytes are compared as unsigned, so non-ASCII ones follow all ASCII ones. When one text begins
  // the other, the shorter comes first: ab against ABC finds no difference in two bytes and gives
  // -1.
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const int difference =
        LowerAscii(static_cast<unsigned char>(a[i])) - LowerAscii(static_cast<unsigned char>(b[i]));
    if (difference != 0) return difference;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int TStringList::IndexOf(std::string_view text) const {
  if (sorted_) {
    int index = 0;
    return Find(text, index) ? index : -1;
  }
  for (size_t i = 0; i < items_.size(); ++i) {
    if (CompareStrings(items_[i].text, text) == 0) return static_cast<int>(i);
  }
  return -1;
}

bool TStringList::Find(std::string_view text, int& index) const {
  // With duplicates accepted the search goes on to the first of the equal texts; otherwise any
  // equal text ends it.
  bool found = false;
  // Items before low are less than text, items after high are not. On a, b, b, c with duplicates
  // accepted, looking for b hits 1, sets high to 0, passes a and stops with low at 1. An empty
  // list gives index 0 and false.
  int low = 0;
  int high = Count() - 1;
  while (low <= high) {
    const int middle = low + (high - low) / 2;
    const int comparison = CompareStrings(items_[static_cast<size_t>(middle)].text, text);
    if (comparison < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
      if (comparison == 0) {
        found = true;
        if (duplicates_ != TDuplicates::dupAccept) low = middle;
      }
    }
  }
  index = low;
  return found;
}

std::string TStringList::Text() const {
  std::string text;
  for (const TItem& item : items_) {
    text += item.text;
    text += "\r\n";
  }
  return text;
}

void TStringList::SetText(std::string_view text) {
  InOneUpdate(*this, [&] {
    Clear();
    size_t position = 0;
    // Each turn steps over at most one CR and then one LF, so CRLF is one break but LF LF is two:
    // a, CR, LF, LF, b gives a, an empty text and b.
    while (position < text.size()) {
      const size_t end = std::min(text.find_first_of("\r\n", position), text.size());
      Add(std::string(text.substr(position, end - position)));
      position = end;
      if (position < text.size() && text[position] == '\r') ++position;
      if (position < text.size() && text[position] == '\n') ++position;
    }
  });
}

std::string TStringList::Names(int index) const {
  const std::string& line = Strings(index);
  const size_t equals = line.find('=');
  return equals == std::string::npos ? std::string() : line.substr(0, equals);
}

int TStringList::IndexOfName(std::string_view name) const {
  // Goes line by line even when the list is sorted, since the order is that of whole lines, not of
  // names.
  for (size_t i = 0; i < items_.size(); ++i) {
    const std::string_view line = items_[i].text;
    const size_t equals = line.find('=');
    if (equals != std::string_view::npos && CompareStrings(line.substr(0, equals), name) == 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::string TStringList::Values(std::string_view name) const {
  const int index = IndexOfName(name);
  if (index < 0) return std::string();
  const std::string& line = items_[static_cast<size_t>(index)].text;
  // IndexOfName has made sure there is an equals sign. The first one ends the name, so a=b=c has
  // the value b=c.
  return line.substr(line.find('=') + 1);
}

void TStringList::SetValues(std::string_view name, std::string_view value) {
  const int index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  std::string line = std::string(name) + "=" + std::string(value);
  if (index < 0) {
    Add(std::move(line));
  } else {
    Put(index, std::move(line));
  }
}

std::vector<std::string> TStringList::Items() const {
  std::vector<std::string> texts;
  texts.reserve(items_.size());
  for (const TItem& item : items_) texts.push_back(item.text);
  return texts;
}

void TStringList::SetItems(const std::vector<std::string>& items) {
  InOneUpdate(*this, [&] {
    Clear();
    for (const std::string& text : items) Add(text);
  });
}

void SplitFields(std::string_view text, char separator, TStringList& list) {
  // The fields are copied out before SetItems clears the list, so text may be a view of one of its
  // items.
  list.SetItems(SplitFields(text, separator));
}

}  // namespace base
