/*
 * Exercises component ownership and the property tables that describe component classes. The first
 * tests build small trees of heap components under an owner, then delete, rename or move them and
 * look at what the owner and the remaining components report. TWatcher records the notifications
 * it receives, which makes the effect of a deletion visible from outside. The last test describes
 * TPainted in a class table and then creates, reads and writes an instance through that table
 * alone, without calling its setters directly.
 */
#include "base/Component.h"

#include <gtest/gtest.h>

#include "base/ClassBuilder.h"
#include "base/Exceptions.h"

namespace {

using base::TComponent;
using base::TOperation;

// A component that holds a reference to another and records what it was told.
class TWatcher : public TComponent {
 public:
  using TComponent::TComponent;
  TComponent* target = nullptr;
  // One entry per notification, in order of arrival, as the operation followed by the component's
  // name at that moment.
  std::vector<std::string> log;
  // Not owned. It points at a counter in the test body, which has to outlive the watcher because
  // the destructor writes to it.
  int* destroyedCount = nullptr;
  ~TWatcher() override {
    if (destroyedCount != nullptr) ++*destroyedCount;
  }

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    log.push_back((operation == TOperation::opInsert ? "insert " : "remove ") + component->Name());
    // The pointer is only compared, so an unrelated component's removal leaves target alone.
    // Without this reset target would dangle once the deletion is complete.
    if (operation == TOperation::opRemove && component == target) target = nullptr;
    TComponent::Notification(component, operation);
  }
};

TEST(ComponentTest, OwnerDestroysWhatItOwnsLastFirst) {
  int destroyed = 0;
  // On the heap so that the test decides when the owner dies; the watchers are never deleted here
  // and are reachable only through it.
  auto* owner = new TComponent(nullptr);
  for (int i = 0; i < 3; ++i) (new TWatcher(owner))->destroyedCount = &destroyed;
  EXPECT_EQ(owner->ComponentCount(), 3);
  delete owner;
  EXPECT_EQ(destroyed, 3);
}

TEST(ComponentTest, NamesAreIdentifiersUniqueAmongSiblingsWithoutCase) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  a->SetName("MainTranslator");
  EXPECT_THROW(b->SetName("maintranslator"), base::EComponentError);
  // A refused SetName leaves the component as it was, here still unnamed.
  EXPECT_EQ(b->Name(), "");
  try {
    b->SetName("MainTranslator");
  } catch (const base::EComponentError& e) {
    EXPECT_STREQ(e.what(), "A component named MainTranslator already exists");
  }
  // One case for each way to break the identifier rule: a leading digit, a space, a hyphen and a
  // letter outside ASCII.
  for (const char* bad : {"1abc", "a b", "a-b", "ü"}) {
    EXPECT_THROW(b->SetName(bad), base::EComponentError) << bad;
  }
  b->SetName("_Second2");
  EXPECT_EQ(owner.FindComponent("_SECOND2"), b);
  EXPECT_EQ(owner.FindComponent(""), nullptr);
  b->SetName("");  // an empty name is always allowed
  EXPECT_EQ(b->ComponentIndex(), 1);
}

TEST(ComponentTest, SiblingsLearnOfARemovalAndClearTheirReferences) {
  TComponent owner(nullptr);
  auto* watcher = new TWatcher(&owner);
  auto* target = new TComponent(&owner);
  target->SetName("Target");
  watcher->target = target;
  delete target;
  EXPECT_EQ(watcher->target, nullptr);
  // Only the last entry is compared, since the watcher may have logged insertions before. It also
  // shows that the name is still readable while the removal is announced.
  EXPECT_EQ(watcher->log.back(), "remove Target");
  EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(ComponentTest, FreeNotificationReachesComponentsOfOtherOwners) {
  TComponent ownerA(nullptr);
  TComponent ownerB(nullptr);
  auto* watcher = new TWatcher(&ownerA);
  auto* target = new TComponent(&ownerB);
  target->SetName("Far");
  watcher->target = target;
  // The two components have different owners, so neither hears of the other as a sibling; this
  // registration is what carries the removal across.
  target->FreeNotification(watcher);
  delete target;
  EXPECT_EQ(watcher->target, nullptr);

  // After RemoveFreeNotification nothing is sent.
  auto* other = new TComponent(&ownerB);
  other->SetName("Other");
  other->FreeNotification(watcher);
  other->RemoveFreeNotification(watcher);
  // Drops the entries of the first half, so that anything found in the log afterwards can only
  // come from deleting other.
  watcher->log.clear();
  delete other;
  EXPECT_TRUE(watcher->log.empty());
}

TEST(ComponentTest, DestroyingTheWatcherFirstLeavesNoDanglingPeer) {
  TComponent ownerA(nullptr);
  TComponent ownerB(nullptr);
  auto* watcher = new TWatcher(&ownerA);
  auto* target = new TComponent(&ownerB);
  target->FreeNotification(watcher);
  delete watcher;
  delete target;  // must not notify the destroyed watcher (ASan would catch it)
  SUCCEED();
}

TEST(ComponentTest, InsertingMovesOwnershipAndRejectsClashes) {
  TComponent first(nullptr);
  TComponent second(nullptr);
  auto* child = new TComponent(&first);
  child->SetName("Child");
  // The child leaves its old owner as part of the insertion; otherwise both owners would delete
  // it.
  second.InsertComponent(child);
  EXPECT_EQ(child->Owner(), &second);
  EXPECT_EQ(first.ComponentCount(), 0);
  auto* clash = new TComponent(nullptr);
  clash->SetName("child");
  EXPECT_THROW(second.InsertComponent(clash), base::EComponentError);
  // The refused component was not adopted, so the test still has to delete it itself.
  EXPECT_EQ(clash->Owner(), nullptr);
  delete clash;
  EXPECT_THROW(second.Components(5), base::EComponentError);
}

TEST(ComponentTest, LoadingStateEndsWithLoaded) {
  TComponent component(nullptr);
  EXPECT_FALSE(component.IsLoading());
  component.SetLoading();
  EXPECT_TRUE(component.IsLoading());
  component.Loaded();
  EXPECT_FALSE(component.IsLoading());
  EXPECT_FALSE(component.IsDesigning());
}

// Published property tables: a class inherits its base's properties and may add its own.
enum class TShade { shLight, shDark };
// The names stand in the order of the enumerators, so that position 1 is both "shDark" and
// TShade::shDark.
const base::TEnumInfo kShadeNames{"TShade", {"shLight", "shDark"}};

class TPainted : public TComponent {
 public:
  using TComponent::TComponent;
  static const base::TClassInfo& StaticClassInfo() {
    // Built once, on the first call, and shared by all instances; the base table is requested
    // first because the new one links to it.
    static const base::TClassInfo info =
        base::TClassBuilder<TPainted>("TPainted", &TComponent::StaticClassInfo())
            .Integer("Width", &TPainted::Width, &TPainted::SetWidth, 10)
            .Enumeration("Shade", kShadeNames, &TPainted::Shade, &TPainted::SetShade)
            .Creatable()
            .Build();
    return info;
  }
  // Lets code that holds only a TComponent reference reach the table of the actual class.
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  int16_t Width() const { return width_; }
  void SetWidth(int16_t width) { width_ = width; }
  TShade Shade() const { return shade_; }
  void SetShade(TShade shade) { shade_ = shade; }

 private:
  int16_t width_ = 10;
  TShade shade_ = TShade::shLight;
};

TEST(ClassInfoTest, PropertiesAreFoundByNameThroughTheBaseClasses) {
  const auto& info = TPainted::StaticClassInfo();
  EXPECT_TRUE(info.InheritsFrom(TComponent::StaticClassInfo()));
  EXPECT_FALSE(TComponent::StaticClassInfo().InheritsFrom(info));
  std::vector<std::string> names;
  for (const auto* property : info.AllProperties()) names.push_back(property->name);
  // Inherited properties come first, then the class's own in the order the builder received them.
  EXPECT_EQ(names, (std::vector<std::string>{"Name", "Tag", "Width", "Shade"}));

  // Created without an owner, so nobody else deletes the object and the unique_ptr must.
  std::unique_ptr<TComponent> created(info.Create(nullptr));
  auto& painted = dynamic_cast<TPainted&>(*created);
  EXPECT_EQ(painted.ClassName(), "TPainted");
  info.FindProperty("width")->set(painted, int64_t{300});
  // Neither the property name nor the enumerator has to match in case; reading the value back
  // gives the spelling of the name table, "shDark".
  info.FindProperty("SHADE")->set(painted, base::TIdentValue{"shdark"});
  info.FindProperty("Tag")->set(painted, int64_t{-4});
  EXPECT_EQ(painted.Width(), 300);
  EXPECT_EQ(painted.Shade(), TShade::shDark);
  EXPECT_EQ(painted.Tag(), -4);
  EXPECT_EQ(info.FindProperty("Shade")->get(painted), base::TPropertyValue(base::TIdentValue{"shDark"}));
  // 40000 does not fit the int16_t behind Width, whose maximum is 32767, and is refused instead of
  // being wrapped.
  EXPECT_THROW(info.FindProperty("Width")->set(painted, int64_t{40000}), base::EReadError);
  EXPECT_THROW(info.FindProperty("Shade")->set(painted, base::TIdentValue{"shPink"}), base::EReadError);
  EXPECT_EQ(info.FindProperty("Height"), nullptr);
  // TPainted's table was marked Creatable; the table of TComponent refuses to create an instance.
  EXPECT_THROW(TComponent::StaticClassInfo().Create(nullptr), base::EComponentError);
}

}  // namespace
