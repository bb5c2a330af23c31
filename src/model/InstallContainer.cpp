/*
 * Keeps installation components in a tree and runs the install over it. Process fires the events,
 * passes the gates and lets InstallObjects call Process on the installable helpers, so the work
 * goes down the tree. A link has two halves, helpers_ in the parent and container_ in the child,
 * and SetContainer changes both through AddHelper and RemoveHelper. Destruction goes through the
 * process-wide container list: the dying container is announced and the others drop their pointers
 * to it. While loading, renumbering, validation and destination defaults are held back, so that
 * stored values stay as read.
 */
#include "model/InstallContainer.h"

#include <algorithm>

#include "base/ClassBuilder.h"
#include "base/Exceptions.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "model/FileContainer.h"
#include "model/InstallationLog.h"
#include "model/Installer.h"
#include "model/Parameters.h"
#include "model/PathSpecifier.h"
#include "model/PathSpecifierList.h"
#include "model/Registries.h"
#include "model/StandardPathSpecifiers.h"

namespace model {

namespace {

// Ends with a backslash because ProductUninstallKey appends the product name directly.
constexpr const char* kUninstallKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// The model cannot know the forms layer's classes, so a form or data module is recognised by the
// names in its class chain: every form class derives from one named "TForm" (or "TCustomForm"),
// every data module from "TDataModule".
bool IsFormOrDataModule(const base::TComponent* component) {
  if (component == nullptr) return false;
  for (const base::TClassInfo* info = &component->ClassInfo(); info != nullptr; info = info->Parent()) {
    const std::string& name = info->Name();
    if (name == "TForm" || name == "TCustomForm" || name == "TDataModule") return true;
  }
  return false;
}

}  // namespace

TInstallContainer::TInstallContainer(base::TComponent* owner) : base::TComponent(owner) {
  if (IsFormOrDataModule(owner)) CreateStandardSpecifiers(this, owner, true);
  // Comes last: if creating the specifiers raises, the destructor does not run, and the list would
  // keep a pointer to an object that never existed.
  AllContainers().Add(this);
}

TInstallContainer::~TInstallContainer() {
  // helpers_ must still be intact here, since a child that hears of the removal takes itself out
  // of it through RemoveHelper. For an install object the flag is already set and this call does
  // nothing.
  AnnounceRemoval();
  helpers_.clear();
  AllContainers().Remove(this);
}

void TInstallContainer::AnnounceRemoval() {
  if (removalAnnounced_) return;
  // Set before the walk, so the second call, from the base destructor, or one made by a receiver
  // does not announce again.
  removalAnnounced_ = true;
  TInstallContainerList& containers = AllContainers();
  // A receiver may destroy containers: walk by index and re-check.
  for (int i = containers.Count(); i-- > 0;) {
    if (i >= containers.Count()) continue;
    TInstallContainer* other = containers.Items(i);
    if (other != this) other->ContainerRemoved(this);
  }
}

const base::TClassInfo& TInstallContainer::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TInstallContainer>("TInstallContainer", &base::TComponent::StaticClassInfo())
          .Boolean("Include", &TInstallContainer::Include, &TInstallContainer::SetInclude, true)
          .Set("InstallTypes", InstallTypeNames(), &TInstallContainer::InstallTypesBits,
               &TInstallContainer::SetInstallTypesBits, TInstallTypeSet{TInstallType::itAlways}.Bits())
          .String("DestDir", &TInstallContainer::DestDir, &TInstallContainer::SetDestDir)
          .Reference<TCustomPathSpecifier>("DestDirType", &TInstallContainer::DestDirType,
                                           &TInstallContainer::SetDestDirType)
          .Build();
  return info;
}

TInstallObject* TInstallContainer::Helpers(int index) const {
  if (index < 0 || index >= HelperCount()) {
    throw base::IEInstallContainer(
        "Tried to reference a helper component in the following component: %s. The following index was used: "
        "%d",
        {Name(), index});
  }
  return helpers_[static_cast<size_t>(index)];
}

TInstallObject* TInstallContainer::Comp(int index, const base::TClassInfo& componentType) const {
  int found = 0;
  // The type test comes first, so only matching helpers advance found. With types A, B, A, index 1
  // of A gives the third helper. A negative index matches nothing and ends in the exception.
  for (TInstallObject* helper : helpers_) {
    if (helper->InheritsFrom(componentType) && found++ == index) return helper;
  }
  // The type is a class here, not a number: the message shows its name.
  throw base::IEInstallContainer(
      "Bad call to the Comp procedure which returns a TInstallObject for a TInstallContainer component. The "
      "parameters are probably reversed. Index: %d, ComponentType: %s",
      {index, componentType.Name()});
}

int TInstallContainer::CompCount(const base::TClassInfo& componentType) const {
  int count = 0;
  for (const TInstallObject* helper : helpers_) {
    if (helper->InheritsFrom(componentType)) ++count;
  }
  return count;
}

void TInstallContainer::FreeHelpersOf(const base::TClassInfo& componentType) {
  // Each destruction takes the helper out of the list (ContainerRemoved).
  for (size_t i = helpers_.size(); i-- > 0;) {
    // The size is checked again because one destruction may take further helpers with it. Going
    // from the back keeps the positions still to be visited unchanged when a helper leaves the
    // list.
    if (i < helpers_.size() && helpers_[i]->InheritsFrom(componentType)) delete helpers_[i];
  }
}

int TInstallContainer::FileContainerCount() const {
  return CompCount(TFileContainer::StaticClassInfo());
}

TFileContainer* TInstallContainer::FileContainers(int index) const {
  return static_cast<TFileContainer*>(Comp(index, TFileContainer::StaticClassInfo()));
}

void TInstallContainer::AddHelper(TInstallObject* helper) {
  if (helper == nullptr)
    throw base::IEInstallContainer("Cannot add a blank base helper component to %s", {Name()});
  if (helper == this) throw base::IEInstallContainer("Circular reference");
  // Every link of the chain was added here, so the walk ends.
  for (const TInstallContainer* current = this;;) {
    const auto* object = dynamic_cast<const TInstallObject*>(current);
    if (object == nullptr || object->Container() == nullptr) break;
    current = object->Container();
    if (current == helper) throw base::IEInstallContainer("Circular reference");
  }
  const int index = InsertionIndex(helper);
  helpers_.insert(helpers_.begin() + index, helper);
  // While loading, the Order values read from the project must survive, because helpers that
  // arrive later are placed by comparing with them.
  if (!IsLoading()) Renumber();
}

int TInstallContainer::InsertionIndex(const TInstallObject* helper) const {
  // The database engine group comes before every other helper, whatever its type and Order.
  if (base::SameTextAscii(helper->ClassName(), "TINSTALLBDE")) return 0;
  // The base RegisteredType raises, so a class that does not override it is refused here, before
  // the list changes.
  const int32_t type = helper->RegisteredType();
  const int32_t order = helper->Order();
  for (size_t i = 0; i < helpers_.size(); ++i) {
    const TInstallObject* other = helpers_[i];
    const int32_t otherType = other->RegisteredType();
    // Stops at the first helper of a higher type, or of the same type whose Order is not lower.
    // With types 1000, 1000, 2000 and orders 0, 1, 0, a new 1000 with Order 1 gets index 1 and
    // pushes the old one back; with Order -1 it gets index 2, the end of its type.
    if (otherType > type || (otherType == type && order != -1 && other->Order() >= order)) {
      return static_cast<int>(i);
    }
  }
  return HelperCount();
}

void TInstallContainer::RemoveHelper(TInstallObject* helper) {
  if (helper == nullptr) return;
  auto found = std::find(helpers_.begin(), helpers_.end(), helper);
  if (found == helpers_.end()) return;
  helpers_.erase(found);
  // The helper is out of the list by now, which matters when it is being destroyed: Renumber asks
  // the type of what it finds, and a half-destroyed helper could no longer answer.
  if (!IsLoading()) Renumber();
}

// Order counts from 0 within each run of equal types: types 1000, 1000, 2000 get 0, 1, 0. This
// closes gaps after a removal and separates equal values after an insert.
void TInstallContainer::Renumber() {
  int32_t counter = 0;
  int32_t previousType = 0;
  for (size_t i = 0; i < helpers_.size(); ++i) {
    const int32_t type = helpers_[i]->RegisteredType();
    if (i == 0 || type != previousType) counter = 0;
    helpers_[i]->order_ = counter++;
    previousType = type;
  }
}

void TInstallContainer::SetInstallTypes(TInstallTypeSet types) {
  const TInstallTypeSet always{TInstallType::itAlways};
  // An empty set falls back to itAlways. Whether itAlways wins depends on what was held before:
  // setting itAlways with itCustom over a held itCustom leaves itAlways, while the same set over a
  // held itAlways leaves itCustom.
  if (types.Empty() ||
      (types.Contains(TInstallType::itAlways) && !installTypes_.Contains(TInstallType::itAlways))) {
    installTypes_ = always;
    return;
  }
  const TInstallTypeSet others = types.Without(TInstallType::itAlways);
  installTypes_ = others.Empty() ? types : others;
}

void TInstallContainer::SetDestDir(const std::string& destDir) {
  destDir_ = destDir;
}

void TInstallContainer::SetDestDirType(TCustomPathSpecifier* specifier) {
  destDirTypeAssigned_ = true;
  // Validate may raise; the specifier stored before is then kept.
  if (!IsLoading() && specifier != nullptr) specifier->Validate(this);
  StoreDestDirType(specifier);
}

void TInstallContainer::StoreDestDirType(TCustomPathSpecifier* specifier) {
  if (specifier == destDirType_) return;
  destDirType_ = specifier;
  // A specifier of another owner tells of its destruction only when asked to.
  if (specifier != nullptr) specifier->FreeNotification(this);
}

void TInstallContainer::SendComponentCall(TInstallContainer* container, int32_t callCode,
                                          base::TPersistent* po) {
  // The helpers are kept in the order of their registered types, so the dialogs stand together
  // at the end: a group of thousands of files is not walked for every call to its few dialogs.
  size_t first = helpers_.size();
  while (first > 0 && helpers_[first - 1]->RegisteredType() >= kDialogType) --first;
  // A receiver may change the list (a dialog freeing itself): walk by index and re-check.
  for (size_t i = first; i < helpers_.size(); ++i) {
    TInstallObject* helper = helpers_[i];
    if (helper->RegisteredType() == kDialogType) helper->HandleComponentCall(container, callCode, po);
  }
}

void TInstallContainer::PushStatusMessage(const std::string& text) {
  // The message lives on the stack for the length of the call, so a receiver that needs the text
  // later must copy it.
  TMessageParameter message(text);
  SendComponentCall(this, ccPushStatus, &message);
}

void TInstallContainer::PopStatusMessage() {
  SendComponentCall(this, ccPopStatus, nullptr);
}

void TInstallContainer::DoInformationEventControl(TInstallContainer* /*sender*/, int32_t /*eventCode*/,
                                                  base::TPersistent* /*po*/) {}

void TInstallContainer::HandleComponentCall(TInstallContainer* /*container*/, int32_t /*callCode*/,
                                            base::TPersistent* /*po*/) {}

std::string TInstallContainer::GetDestinationPath() {
  // No separator is put between the two parts: an expansion "C:\Prog\" with DestDir "Bin\" gives
  // "C:\Prog\Bin".
  const std::string path = destDirType_ != nullptr ? destDirType_->Expand(this) + destDir_ : destDir_;
  return base::RemoveBackslash(path);
}

int32_t TInstallContainer::RegisteredType() const {
  throw base::IEInstallContainer("Class must declare a registered type");
}

bool TInstallContainer::IsIncluded() const {
  return include_ && InstallTypeSelected();
}

bool TInstallContainer::InstallTypeSelected() const {
  return currentInstallType_ == TInstallType::itAlways || currentInstallType_ == TInstallType::itCustom ||
         installTypes_.Contains(TInstallType::itAlways) || installTypes_.Contains(currentInstallType_);
}

void TInstallContainer::SelectInstallType(TInstallType type) {
  for (TInstallObject* helper : helpers_) helper->SelectInstallType(type);
  currentInstallType_ = type;
}

// The order of events and gates is what handlers rely on. OnBeforeProcess and ccBeforeProcess go
// out even for an excluded component, and since Include is read after them, a handler can still
// change it. ccBeforeInstallObjects needs Include, and is sent before the install type is tested.
// The after events come only when InstallObjects and the uninstall record went through. Exceptions
// other than EAbort leave to the caller.
void TInstallContainer::Process() {
  try {
    if (OnBeforeProcess) OnBeforeProcess(this);
    SendComponentCall(this, ccBeforeProcess, nullptr);
    if (!include_) return;
    SendComponentCall(this, ccBeforeInstallObjects, nullptr);
    if (!InstallTypeSelected()) return;
    InstallObjects();
    processed_ = true;
    // Without a running installer there is no product name to build the key from, so no uninstall
    // record is written.
    if (IInstaller* installer = CurrentInstall())
      WriteUninstallInfo(ProductUninstallKey(installer->ProductName()));
    if (OnAfterProcess) OnAfterProcess(this);
    SendComponentCall(this, ccAfterProcess, nullptr);
  } catch (const base::EAbort&) {
    // The silent abort cancels this component only.
  }
}

void TInstallContainer::InstallObjects() {
  processed_ = true;
  // The size is read again at each step, since processing a helper may change the list. Helpers
  // not marked installable are skipped.
  for (size_t i = 0; i < helpers_.size(); ++i) {
    TInstallObject* helper = helpers_[i];
    if (helper->Installable()) helper->Process();
  }
}

void TInstallContainer::ContainerRemoved(TInstallContainer* container) {
  // Compared by address only: the container is being destroyed.
  for (TInstallObject* helper : helpers_) {
    if (helper == container) {
      // Returns at once, because RemoveHelper has changed the list that the loop is walking.
      RemoveHelper(helper);
      return;
    }
  }
}

std::string ProductUninstallKey(const std::string& productName) {
  return kUninstallKey + productName;
}

void TInstallContainer::WriteUninstallInfo(const std::string& /*key*/) {}

const char* TInstallContainer::LogScope() const {
  return kProductScope;
}

void TInstallContainer::Loaded() {
  if (destDirTypeDefaulted_ && !destDirTypeAssigned_) SetDestDirType(nullptr);
  destDirTypeDefaulted_ = false;
  base::TComponent::Loaded();
}

void TInstallContainer::Notification(base::TComponent* component, base::TOperation operation) {
  // Drops the pointer to a destroyed specifier, so that GetDestinationPath does not follow it.
  // StoreDestDirType asked for this notice.
  if (operation == base::TOperation::opRemove && component != nullptr && component == destDirType_) {
    destDirType_ = nullptr;
  }
  base::TComponent::Notification(component, operation);
}

// TInstallObject

TInstallObject::TInstallObject(base::TComponent* owner) : TInstallContainer(owner) {
  // A project designer would put a new object into the installer here. The program never
  // designs, and a constructor could not yet ask the registered type of the class being made,
  // which the placing needs.
}

TInstallObject::~TInstallObject() {
  // Announced here and not left to the base destructor, where this object is no longer a
  // TInstallObject and could not be compared with the helpers of others.
  AnnounceRemoval();
}

const base::TClassInfo& TInstallObject::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TInstallObject>("TInstallObject", &TInstallContainer::StaticClassInfo())
          .Reference<TInstallContainer>("Container", &TInstallObject::Container,
                                        &TInstallObject::SetContainer)
          .Integer("Order", &TInstallObject::Order, &TInstallObject::SetOrder, -1)
          .Build();
  return info;
}

void TInstallObject::SetContainer(TInstallContainer* container) {
  containerAssigned_ = true;
  if (container == container_) return;
  // Looked up first, so that a project without the specifier fails before anything moves.
  TCustomPathSpecifier* containerDestDir = nullptr;
  if (!IsLoading() && container != nullptr) {
    containerDestDir = StandardPathSpecifiers().FindSpecifier(TpsContainerDestDir::StaticClassInfo());
  }
  // Added to the new container before leaving the old one: when AddHelper raises, container_ and
  // the old list still agree. While loading, the destination is left alone below.
  if (container != nullptr) container->AddHelper(this);
  if (container_ != nullptr) container_->RemoveHelper(this);
  container_ = container;
  if (IsLoading()) return;
  if (container != nullptr) {
    // A component placed in a container starts out at the container's own destination, so an
    // earlier DestDir is emptied. On leaving, only a specifier that refers to the container is
    // dropped; another one stays.
    StoreDestDirType(containerDestDir);
    StoreDestDir(std::string());
  } else if (DestDirType() != nullptr &&
             DestDirType()->InheritsFrom(TpsContainerDestDir::StaticClassInfo())) {
    StoreDestDirType(nullptr);
  }
}

void TInstallObject::SetOrder(int32_t order) {
  if (IsLoading()) {
    StoreOrder(order);
    return;
  }
  if (order == Order() || container_ == nullptr) return;
  TInstallContainer* container = container_;
  // The new Order must be stored between removal and insertion, as InsertionIndex reads it. Moving
  // the first of orders 0, 1, 2 to 2: the removal renumbers the others to 0 and 1, neither reaches
  // 2, so it goes to the end and gets 2.
  container->RemoveHelper(this);
  StoreOrder(order);
  container->AddHelper(this);
}

const char* TInstallObject::LogScope() const {
  return container_ != nullptr ? container_->LogScope() : kProductScope;
}

void TInstallObject::ContainerRemoved(TInstallContainer* container) {
  TInstallContainer::ContainerRemoved(container);
  // The base has dealt with a dying helper; this deals with a dying parent, whose pointer must not
  // stay in container_.
  if (container != nullptr && container == container_) SetContainer(nullptr);
}

void TInstallObject::Loaded() {
  if (containerDefaulted_ && !containerAssigned_) SetContainer(nullptr);
  containerDefaulted_ = false;
  TInstallContainer::Loaded();
}

bool IsDesigning(const base::TComponent* component) {
  return component != nullptr && component->IsDesigning();
}

}  // namespace model
