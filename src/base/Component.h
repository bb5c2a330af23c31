#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Persistent.h"

namespace base {

enum class TOperation { opInsert, opRemove };

// A named object in an ownership tree. The owner destroys what it owns; a component's name is
// unique (without regard to case) among its owner's components. Components that hold a raw
// reference to another learn of its destruction through Notification: siblings of one owner
// always do, others after FreeNotification.
class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  // Raises EComponentError for a name that is not an identifier or that a sibling already has.
  virtual void SetName(const std::string& name);
  int32_t Tag() const { return tag_; }
  void SetTag(int32_t tag) { tag_ = tag; }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const;
  // The index of this component among its owner's, or -1.
  int ComponentIndex() const;
  // The owned component of that name (without regard to case), or nullptr.
  TComponent* FindComponent(std::string_view name) const;
  // Takes ownership of component (which leaves its previous owner).
  void InsertComponent(TComponent* component);
  // Gives up ownership of component without destroying it.
  void RemoveComponent(TComponent* component);
  // Destroys every owned component, the last first.
  void DestroyComponents();

  // Asks that component be told (Notification with opRemove) when this one is destroyed, and the
  // other way round.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // The loading state: on while project text is read. Writers only store while it is on.
  bool IsLoading() const { return loading_; }
  void SetLoading() { loading_ = true; }
  // Runs once after every component of a project text exists; the base ends the loading state.
  virtual void Loaded();
  // The designing state exists for the component model's sake; the program never designs.
  bool IsDesigning() const { return false; }
  bool IsDestroying() const { return destroying_; }

  // The component that project text nests this one in (the enclosing object); nullptr for the
  // root. Controls use it as their parent window.
  TComponent* ParentComponent() const { return parentComponent_; }
  virtual void SetParentComponent(TComponent* parent) { parentComponent_ = parent; }

 protected:
  // Called when component is inserted into or removed from this component's owner (or this
  // component), and when a component registered with FreeNotification is destroyed. Overrides
  // clear their references and call the base, which passes removals on to owned components.
  virtual void Notification(TComponent* component, TOperation operation);

 private:
  void NotifyOwnedComponents(TComponent* component, TOperation operation);

  TComponent* owner_ = nullptr;
  std::string name_;
  int32_t tag_ = 0;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
  TComponent* parentComponent_ = nullptr;
  bool loading_ = false;
  bool destroying_ = false;
};

// True when text is a valid identifier: a letter or "_", then letters, digits or "_".
bool IsValidIdent(std::string_view text);

}  // namespace base
