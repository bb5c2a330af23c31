/*
 * Keeps plain pointers to path specifiers in the order they were added, and owns two process-wide
 * lists of them. The lists do not own their specifiers.
 */
#include "model/PathSpecifierList.h"

#include <algorithm>

#include "model/ModelErrors.h"
#include "model/PathSpecifier.h"

namespace model {

namespace {

struct TSpecifierLists {
  TPathSpecifierList all;
  TStandardPathSpecList standard;
};

TSpecifierLists& Lists() {
  // Allocated once and never freed, so a specifier destroyed during program exit can still remove
  // itself.
  static TSpecifierLists* const lists = new TSpecifierLists;
  return *lists;
}

}  // namespace

void TPathSpecifierList::Add(TCustomPathSpecifier* specifier) {
  if (specifier == nullptr) throw IEPathSpecifierList("Tried to add a nil object to the path specifier list");
  specifiers_.push_back(specifier);
}

void TPathSpecifierList::Remove(TCustomPathSpecifier* specifier) {
  auto found = std::find(specifiers_.begin(), specifiers_.end(), specifier);
  // A specifier that is not in the list is ignored; of duplicates, the first entry goes.
  if (found != specifiers_.end()) specifiers_.erase(found);
}

TCustomPathSpecifier* TPathSpecifierList::Items(int index) const {
  // A negative index turns into a huge one, so at() raises std::out_of_range for it too.
  return specifiers_.at(static_cast<size_t>(index));
}

TCustomPathSpecifier* TPathSpecifierList::FindSpecifier(const base::TClassInfo& specifierClass) const {
  for (TCustomPathSpecifier* specifier : specifiers_) {
    // Derived classes match as well, and the specifier added first wins.
    if (specifier->InheritsFrom(specifierClass)) return specifier;
  }
  throw IEPathSpecifier("Could not find the path specifier");
}

TPathSpecifierList& AllPathSpecifiers() {
  return Lists().all;
}

TStandardPathSpecList& StandardPathSpecifiers() {
  return Lists().standard;
}

}  // namespace model
