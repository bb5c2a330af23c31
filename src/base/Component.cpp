/*
 * Implements an ownership tree whose nodes tell each other about insertion and removal. An owner
 * lists its children in components_ and each child points back through owner_, so the two sides
 * have to change together. The freeNotifies_ lists link components independently of ownership.
 * Destruction first tells those peers, then destroys the children, and last leaves the owner,
 * which passes the removal on to the siblings.
 */
#include "base/Component.h"

#include <algorithm>

#include "base/ClassBuilder.h"
#include "base/Exceptions.h"
#include "base/TextCompare.h"

namespace base {

namespace {
void Erase(std::vector<TComponent*>& list, TComponent* component) {
  list.erase(std::remove(list.begin(), list.end(), component), list.end());
}

// Compares ASCII ranges directly, so the result does not depend on the locale and bytes above 0x7F
// are refused.
bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
}  // namespace

bool IsValidIdent(std::string_view text) {
  if (text.empty() || !IsIdentStart(text.front())) return false;
  return std::all_of(text.begin(), text.end(), IsIdentChar);
}

TComponent::TComponent(TComponent* owner) {
  if (owner != nullptr) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  destroying_ = true;
  // Moving the list out first lets handlers call RemoveFreeNotification without disturbing the
  // loop. Derived destructors have already run, so a handler may compare the pointer it gets but
  // not use its derived part.
  auto peers = std::move(freeNotifies_);
  freeNotifies_.clear();
  for (TComponent* peer : peers) {
    Erase(peer->freeNotifies_, this);
    peer->Notification(this, TOperation::opRemove);
  }
  DestroyComponents();
  if (owner_ != nullptr) owner_->RemoveComponent(this);
}

const TClassInfo& TComponent::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TComponent>("TComponent", &TPersistent::StaticClassInfo())
                                     .String("Name", &TComponent::Name, &TComponent::SetName)
                                     .Integer("Tag", &TComponent::Tag, &TComponent::SetTag)
                                     .Build();
  return info;
}

void TComponent::SetName(const std::string& name) {
  if (name == name_) return;
  if (!name.empty() && !IsValidIdent(name)) {
    throw EComponentError("'%s' is not a valid component name", {name});
  }
  if (owner_ != nullptr && !name.empty()) {
    TComponent* existing = owner_->FindComponent(name);
    // The search ignores case, so renaming button1 to Button1 finds this very component, which
    // must not count as a duplicate.
    if (existing != nullptr && existing != this) {
      throw EComponentError("A component named %s already exists", {name});
    }
  }
  name_ = name;
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) {
    throw EComponentError("List index out of bounds (%d)", {index});
  }
  return components_[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const {
  if (owner_ == nullptr) return -1;
  const auto& siblings = owner_->components_;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i] == this) return static_cast<int>(i);
  }
  return -1;
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* component : components_) {
    if (SameTextAscii(component->name_, name)) return component;
  }
  return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  if (component->owner_ == this) return;
  // Checked before anything changes, so on a clash the component stays with its previous owner.
  if (!component->name_.empty() && FindComponent(component->name_) != nullptr) {
    throw EComponentError("A component named %s already exists", {component->name_});
  }
  if (component->owner_ != nullptr) component->owner_->RemoveComponent(component);
  components_.push_back(component);
  component->owner_ = this;
  // Sent once the component is in the list, so the component is told of its own insertion too.
  Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (component->owner_ != this) return;
  // Sent before the erase, while the component is still among those told.
  if (!destroying_) Notification(component, TOperation::opRemove);
  Erase(components_, component);
  component->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* last = components_.back();
    components_.pop_back();
    // Clearing owner_ keeps the child's destructor from calling RemoveComponent on this object.
    // The loop reads back() afresh each time, as a destructor may delete further siblings.
    last->owner_ = nullptr;
    delete last;
  }
}

void TComponent::FreeNotification(TComponent* component) {
  if (component == nullptr || component == this) return;
  // Both lists are filled, without duplicates, so whichever of the two is destroyed first finds
  // the other in its own list.
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end()) {
    freeNotifies_.push_back(component);
  }
  if (std::find(component->freeNotifies_.begin(), component->freeNotifies_.end(), this) ==
      component->freeNotifies_.end()) {
    component->freeNotifies_.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  Erase(freeNotifies_, component);
  if (component != nullptr) Erase(component->freeNotifies_, this);
}

void TComponent::Loaded() { loading_ = false; }

// Insertions as well as removals go on to the owned components, whose base handlers repeat this
// down the tree.
void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove && component != nullptr) Erase(freeNotifies_, component);
  NotifyOwnedComponents(component, operation);
}

void TComponent::NotifyOwnedComponents(TComponent* component, TOperation operation) {
  // Handlers may free components; walk by index from the end and re-check the bound.
  for (size_t i = components_.size(); i-- > 0;) {
    // If the handler at index 4 of 5 frees the last two, the size drops to 3, index 3 is skipped
    // and the walk goes on at 2.
    if (i < components_.size()) components_[i]->Notification(component, operation);
  }
}

}  // namespace base
