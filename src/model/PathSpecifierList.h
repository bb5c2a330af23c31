#pragma once

#include <vector>

#include "base/ClassInfo.h"

namespace model {

class TCustomPathSpecifier;

// A list of path specifiers that finds the first one of a class.
class TPathSpecifierList {
 public:
  virtual ~TPathSpecifierList() = default;

  // Raises IEPathSpecifierList for nullptr.
  void Add(TCustomPathSpecifier* specifier);
  void Remove(TCustomPathSpecifier* specifier);
  int Count() const { return static_cast<int>(specifiers_.size()); }
  TCustomPathSpecifier* Items(int index) const;

  // The first specifier of specifierClass or a descendant; raises IEPathSpecifier "Could not find
  // the path specifier" when there is none. Never nullptr.
  virtual TCustomPathSpecifier* FindSpecifier(const base::TClassInfo& specifierClass) const;
  template <class T>
  T* FindSpecifier() const {
    return static_cast<T*>(FindSpecifier(T::StaticClassInfo()));
  }

 private:
  std::vector<TCustomPathSpecifier*> specifiers_;
};

// The list of the standard specifiers (the fourteen classes of StandardPathSpecifiers.h).
class TStandardPathSpecList : public TPathSpecifierList {};

// Every path specifier in existence, and every instance of a standard class. Specifiers enter and
// leave them themselves. Both lists are made on first use and never freed: a specifier destroyed
// by a static object after the end of the program's main function still finds them.
TPathSpecifierList& AllPathSpecifiers();
TStandardPathSpecList& StandardPathSpecifiers();

}  // namespace model
