#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/ClassInfo.h"

namespace ui {

class TCustomBaseInstallDlg;

// The three process-wide registries of form classes that decide which install forms exist: the
// wizard pages (TBIFList), the progress forms (TDCFList) and the change-disk prompts. An entry
// with a dialog component is shown only on behalf of that component; one without is shown for
// the manager its form names. Each list is made by its first registration and lives until the
// program ends; entries live as long as whoever registered them.

// An entry of the page or progress registry. The reserved integer is always 0.
struct TFormEntry {
  const base::TClassInfo* formClass = nullptr;
  TCustomBaseInstallDlg* dialog = nullptr;
  int32_t reserved = 0;
};
using TBIFEntry = TFormEntry;
using TDCFEntry = TFormEntry;

// An entry of the change-disk registry. The reserved integers are always 0.
struct TBCDFEntry {
  const base::TClassInfo* formClass = nullptr;
  int32_t reserved1 = 0;
  int32_t reserved2 = 0;
};

// A registry: entries in registration order.
template <class E>
class TFormRegistry {
 public:
  int Count() const { return static_cast<int>(entries_.size()); }
  E* Add(const E& entry) {
    entries_.push_back(std::make_unique<E>(entry));
    return entries_.back().get();
  }
  void Remove(const E* entry) {
    std::erase_if(entries_, [entry](const std::unique_ptr<E>& item) { return item.get() == entry; });
  }
  // nullptr for an index outside the list.
  E* Find(int index) const {
    return index >= 0 && index < Count() ? entries_[static_cast<size_t>(index)].get() : nullptr;
  }

 private:
  std::vector<std::unique_ptr<E>> entries_;
};
using TBIFList = TFormRegistry<TBIFEntry>;
using TDCFList = TFormRegistry<TDCFEntry>;
using TBCDFList = TFormRegistry<TBCDFEntry>;

// The registries, or nullptr before their first registration.
TBIFList* BIFList();
TDCFList* DCFList();
TBCDFList* ChangeDiskList();

// The index-th page entry. Raises IException "The BIFList is NIL" before the list exists and
// "%d is an invalid index in the BIFList" for an index outside it.
const TBIFEntry& BIFEntry(int index);

TBIFEntry* RegisterInstallForm(const base::TClassInfo& formClass, TCustomBaseInstallDlg* dialog);
TDCFEntry* RegisterProgressForm(const base::TClassInfo& formClass, TCustomBaseInstallDlg* dialog);
TBCDFEntry* RegisterChangeDiskForm(const base::TClassInfo& formClass);
// Unregistering from a list that does not exist yet does nothing.
void UnregisterInstallForm(const TBIFEntry* entry);
void UnregisterProgressForm(const TDCFEntry* entry);
void UnregisterChangeDiskForm(const TBCDFEntry* entry);

}  // namespace ui

namespace forms {
class TForm;
}

namespace ui {

// Creates a form of a registered class with its owner and fires its OnCreate. Raises
// IException when the class does not make forms.
forms::TForm* CreateRegisteredForm(const base::TClassInfo& formClass, base::TComponent* owner);

}  // namespace ui
