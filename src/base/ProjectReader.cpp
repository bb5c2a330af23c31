/*
 * Builds live components from a parsed project tree. The whole text is parsed first, so a syntax
 * fault is raised before any component is created. One TComponentReader then walks the tree depth
 * first, setting each component's properties before it creates that component's children, and
 * queues references to other components. After the walk it resolves the queue and runs Loaded over
 * its list of components. That list points into the tree, so the tree must outlive the reader.
 */
#include "base/ProjectReader.h"

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "base/ClassRegistry.h"
#include "base/Component.h"
#include "base/ProjectParser.h"
#include "base/ProjectPropertyAssignment.h"
#include "base/TextCompare.h"

namespace base {

namespace {

// Runs a call into component code; an error it raises becomes an EReadError at where.
template <class F>
void AtPosition(TTextPosition where, F&& call) {
  try {
    std::forward<F>(call)();
  } catch (const std::exception& error) {
    throw ReadErrorAt(where, error.what());
  }
}

const TClassInfo& RegisteredClass(const TObjectNode& node) {
  const TClassInfo* info = FindClass(node.className);
  if (info == nullptr) throw ReadErrorAt(node.classPosition, "Unknown class '%s'", {node.className});
  return *info;
}

TComponent* CreateInstance(const TObjectNode& node, TComponent* owner) {
  const TClassInfo& info = RegisteredClass(node);
  TComponent* component = nullptr;
  // The class lookup stays outside AtPosition because its own error already names the place.
  AtPosition(node.classPosition, [&] { component = info.Create(owner); });
  return component;
}

// A component reference that waits until every component of the text exists.
struct TReferenceFixup {
  // Holds pointers to the object and its property info, so the object must live until the
  // references are resolved. The names beside it serve the lookup and the error message.
  TPropertyTarget target;
  std::string componentName;
  std::string propertyName;
  std::string className;
  TTextPosition position;
};

// One read of a text into a root that already exists.
class TComponentReader {
 public:
  explicit TComponentReader(TComponent& root) : root_(root) {}

  void Read(const TObjectNode& tree) {
    Begin(root_, tree);
    ReadProperties(root_, tree);
    ReadChildren(root_, tree);
    // Runs before the loop below, so a component's Loaded finds its references already set.
    ResolveReferences();
    for (const auto& [component, node] : created_) {
      AtPosition(node->position, [component = component] { component->Loaded(); });
    }
  }

  // Destroys what this read created below the root, the last first.
  void DestroyCreated() {
    // Entry 0 is the root, which belongs to the caller, so the loop stops before it: with three
    // entries it handles 2, then 1. An empty list or one with only the root does nothing.
    for (size_t i = created_.size(); i-- > 1;) {
      // The pointer may already dangle, so it is only compared with the root's list until a match
      // proves the component still exists.
      TComponent* component = created_[i].first;
      // Only what the root still owns; anything else has already gone.
      for (int k = 0; k < root_.ComponentCount(); ++k) {
        if (root_.Components(k) == component) {
          delete component;
          break;
        }
      }
    }
    created_.clear();
  }

 private:
  void Begin(TComponent& component, const TObjectNode& node) {
    component.SetLoading();
    // Recorded before SetName runs, so that a component whose name is refused is still found by
    // DestroyCreated.
    created_.emplace_back(&component, &node);
    AtPosition(node.namePosition, [&] { component.SetName(node.name); });
  }

  void ReadChildren(TComponent& parent, const TObjectNode& node) {
    for (const TObjectNode& childNode : node.children) {
      // The owner is the root at every depth; nesting is expressed only by the parent component
      // set below.
      TComponent& child = *CreateInstance(childNode, &root_);
      Begin(child, childNode);
      // Set before the properties, so their setters run with the parent already in place.
      AtPosition(childNode.position, [&] { child.SetParentComponent(&parent); });
      ReadProperties(child, childNode);
      ReadChildren(child, childNode);
    }
  }

  void ReadProperties(TComponent& component, const TObjectNode& node) {
    for (const TPropertyNode& property : node.properties) {
      const TPropertyTarget target = FindPropertyTarget(component, property);
      TPropertyValue value = ConvertToPropertyKind(target, property, component.ClassName());
      if (target.info->kind == TPropertyKind::Component) {
        // The get cannot fail, since conversion lets only identifiers through for the Component
        // kind. The reference points into value and must not be used once value is overwritten
        // below.
        const std::string& name = std::get<TIdentValue>(value).name;
        if (!SameTextAscii(name, "nil")) {
          fixups_.push_back({target, name, property.name, component.ClassName(), property.valuePosition});
          continue;
        }
        // nil needs no lookup, so the null reference is assigned at once instead of being queued.
        value = TComponentRef{};
      }
      AssignPropertyValue(target, value, property.valuePosition);
    }
  }

  TComponent* FindReferenced(const std::string& name) const {
    if (TComponent* owned = root_.FindComponent(name)) return owned;
    // The root is not in its own component list, so it is tested separately, after the owned ones.
    // The check for an empty name keeps an unnamed root from matching.
    if (!root_.Name().empty() && SameTextAscii(root_.Name(), name)) return &root_;
    return nullptr;
  }

  void ResolveReferences() {
    for (const TReferenceFixup& fixup : fixups_) {
      TComponent* referenced = FindReferenced(fixup.componentName);
      if (referenced == nullptr) {
        throw ReadErrorAt(fixup.position, "Unknown component '%s' in property '%s' of class %s",
                          {fixup.componentName, fixup.propertyName, fixup.className});
      }
      AssignPropertyValue(fixup.target, TComponentRef{referenced}, fixup.position);
    }
  }

  TComponent& root_;
  std::vector<std::pair<TComponent*, const TObjectNode*>> created_;
  std::vector<TReferenceFixup> fixups_;
};

}  // namespace

TComponent* ReadComponents(std::string_view text, TComponent* owner) {
  const TObjectNode tree = ParseProjectText(text);
  // Destroys the root if Read throws; release passes it on only after a complete read.
  std::unique_ptr<TComponent> root(CreateInstance(tree, owner));
  TComponentReader(*root).Read(tree);
  return root.release();
}

void ReadRootComponent(std::string_view text, TComponent& root) {
  const TObjectNode tree = ParseProjectText(text);
  // Checked before the reader touches the root, so a mismatch leaves it unchanged.
  if (!SameTextAscii(tree.className, root.ClassName())) {
    throw ReadErrorAt(tree.classPosition, "Class %s does not match the root component's class %s",
                      {tree.className, root.ClassName()});
  }
  TComponentReader reader(root);
  try {
    reader.Read(tree);
  } catch (...) {
    reader.DestroyCreated();
    throw;
  }
}

}  // namespace base
