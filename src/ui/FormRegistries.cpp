/*
 * Holds the global lists of install form classes and creates forms from class descriptions.
 * Registration returns the address of the stored entry, and the matching Unregister function takes
 * that address to remove it. CreateRegisteredForm does not consult the lists; its caller passes
 * the class in.
 */
#include "ui/FormRegistries.h"

#include "base/Component.h"
#include "base/Exceptions.h"
#include "forms/Form.h"

namespace ui {

namespace {
// Never freed: a component destroyed by a static object after the end of main still finds them.
TBIFList* gBIFList = nullptr;
TDCFList* gDCFList = nullptr;
TBCDFList* gChangeDiskList = nullptr;

// Takes the pointer by reference so that the new list is stored in the global itself.
template <class L>
L& Made(L*& list) {
  if (list == nullptr) list = new L;
  return *list;
}
}  // namespace

TBIFList* BIFList() {
  return gBIFList;
}

TDCFList* DCFList() {
  return gDCFList;
}

TBCDFList* ChangeDiskList() {
  return gChangeDiskList;
}

const TBIFEntry& BIFEntry(int index) {
  if (gBIFList == nullptr) throw base::IException("The BIFList is NIL");
  const TBIFEntry* entry = gBIFList->Find(index);
  if (entry == nullptr) throw base::IException("%d is an invalid index in the BIFList", {index});
  return *entry;
}

TBIFEntry* RegisterInstallForm(const base::TClassInfo& formClass, TCustomBaseInstallDlg* dialog) {
  // The entry is copied into a heap block of its own, so the returned pointer stays valid while
  // the list grows.
  return Made(gBIFList).Add(TBIFEntry{&formClass, dialog, 0});
}

TDCFEntry* RegisterProgressForm(const base::TClassInfo& formClass, TCustomBaseInstallDlg* dialog) {
  return Made(gDCFList).Add(TDCFEntry{&formClass, dialog, 0});
}

TBCDFEntry* RegisterChangeDiskForm(const base::TClassInfo& formClass) {
  return Made(gChangeDiskList).Add(TBCDFEntry{&formClass, 0, 0});
}

void UnregisterInstallForm(const TBIFEntry* entry) {
  // Entries match by address, so two registrations of the same class are removed separately.
  if (gBIFList != nullptr) gBIFList->Remove(entry);
}

void UnregisterProgressForm(const TDCFEntry* entry) {
  if (gDCFList != nullptr) gDCFList->Remove(entry);
}

void UnregisterChangeDiskForm(const TBCDFEntry* entry) {
  if (gChangeDiskList != nullptr) gChangeDiskList->Remove(entry);
}

forms::TForm* CreateRegisteredForm(const base::TClassInfo& formClass, base::TComponent* owner) {
  if (!formClass.InheritsFrom(forms::TForm::StaticClassInfo())) {
    throw base::IException("%s is not a form class", {formClass.Name()});
  }
  // The cast relies on the InheritsFrom check above.
  auto* form = static_cast<forms::TForm*>(formClass.Create(owner));
  try {
    form->AfterConstruction();
  } catch (...) {
    // The caller never receives a pointer when OnCreate throws, so the form is deleted here before
    // the exception goes on.
    delete form;
    throw;
  }
  return form;
}

}  // namespace ui
