// The helper lists of the install tree: their order, their errors, the two channels over them and
// what destroying a member does to them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TreeTestComponents.h"
#include "base/Exceptions.h"
#include "model/GrabCall.h"
#include "model/ModelErrors.h"
#include "model/PathSpecifierList.h"
#include "model/Registries.h"
#include "model/StandardPathSpecifiers.h"

namespace {

using model::TInstallContainer;
using model::TInstallObject;
using treetest::HelperNames;
using treetest::HelperOrders;
using treetest::Log;
using treetest::Make;
using treetest::TTestDialog;
using treetest::TTestEngineGroup;
using treetest::TTestFile;
using treetest::TTestForm;
using treetest::TTestGroup;

// Gives each test a form with one container, Root, that has no container itself. Tests that need
// an object outside the tree call Make directly, because Add puts its object into Root when no
// container is named.
class TreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is shared by the whole test program, so entries of an earlier test would otherwise
    // show up in this one.
    Log().clear();
    root = Make<TTestGroup>(&form, "Root");
  }

  // Makes an object of class T in the form with the given Order and puts it into container.
  template <class T>
  T* Add(const std::string& name, int32_t order = -1, TInstallContainer* container = nullptr) {
    T* object = Make<T>(&form, name);
    object->SetContainer(container != nullptr ? container : root);
    // Must follow SetContainer, because an order written to an object without a container is
    // ignored. The default of -1 leaves the object where joining the container put it.
    if (order != -1) object->SetOrder(order);
    return object;
  }

  TTestForm form;
  TTestGroup* root = nullptr;
};

// The helpers are added with their types mixed, so the result shows that type outranks the order
// of adding: groups, then files, then dialogs. Within a type the order of adding is kept.
TEST_F(TreeTest, HelpersAreOrderedByRegisteredTypeThenOrderAndRenumberedWithinEachType) {
  Add<TTestDialog>("Dialog");
  Add<TTestFile>("FileA");
  Add<TTestGroup>("GroupA");
  Add<TTestFile>("FileB");
  Add<TTestGroup>("GroupB");
  EXPECT_EQ(HelperNames(*root), (std::vector<std::string>{"GroupA", "GroupB", "FileA", "FileB", "Dialog"}));
  // The numbering starts again at 0 for each type: two groups, two files and one dialog.
  EXPECT_EQ(HelperOrders(*root), (std::vector<int32_t>{0, 1, 0, 1, 0}));
}

TEST_F(TreeTest, WritingOrderMovesTheHelperAmongThoseOfItsType) {
  struct TCase {
    const char* moved;
    int32_t order;
    std::vector<std::string> expected;
  };
  // A value past the end puts the helper last among its own type. G0 := 7 gives G1, G2, G0, still
  // before F0, and G0 is then renumbered to 2.
  const TCase cases[] = {
      {"G2", 0, {"G2", "G0", "G1", "F0"}},
      // The helper leaves first and the rest is renumbered: it goes before the one now holding
      // its new value.
      {"G0", 1, {"G1", "G0", "G2", "F0"}},
      {"G2", 1, {"G0", "G2", "G1", "F0"}},
      {"G0", 7, {"G1", "G2", "G0", "F0"}},
      {"G1", 1, {"G0", "G1", "G2", "F0"}},  // unchanged value: nothing moves
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.moved) + " := " + std::to_string(c.order));
    // Each case has its own form, so a move made by one case can't affect the starting order of
    // the next.
    TTestForm caseForm;
    auto* group = Make<TTestGroup>(&caseForm, "Group");
    for (const char* name : {"G0", "G1", "G2"}) Make<TTestGroup>(&caseForm, name)->SetContainer(group);
    Make<TTestFile>(&caseForm, "F0")->SetContainer(group);
    // The cast is unchecked and relies on the case naming one of the groups made above.
    static_cast<TInstallObject*>(caseForm.FindComponent(c.moved))->SetOrder(c.order);
    EXPECT_EQ(HelperNames(*group), c.expected);
    // The numbers are the same after every case, because a move renumbers its type without gaps.
    // F0 belongs to another type and keeps its 0.
    EXPECT_EQ(HelperOrders(*group), (std::vector<int32_t>{0, 1, 2, 0}));
  }
}

TEST_F(TreeTest, OrderWithoutContainerIsIgnored) {
  auto* group = Make<TTestGroup>(&form, "Loose");
  group->SetOrder(5);
  // An order has meaning only among the helpers of a container, so without one it reads as -1.
  EXPECT_EQ(group->Order(), -1);
}

TEST_F(TreeTest, TheEngineGroupComesFirstWhateverItsTypeAndOrder) {
  Add<TTestFile>("File");
  Add<TTestDialog>("Dialog");
  Add<TTestGroup>("Group");
  // Asks for order 5 and is added last, to show that neither keeps it from the first place.
  Add<TTestEngineGroup>("Engine", 5);
  EXPECT_EQ(HelperNames(*root), (std::vector<std::string>{"Engine", "Group", "File", "Dialog"}));
}

// Comp takes an index within the class asked for, not a position in the helper list. File1 is
// number 1 among the files although other helpers stand before it.
TEST_F(TreeTest, CompCountsAndFindsHelpersOfAClassAndItsDescendants) {
  Add<TTestFile>("File0");
  Add<TTestDialog>("Dialog");
  Add<TTestFile>("File1");
  Add<TTestEngineGroup>("Engine");
  Add<TTestGroup>("Group");
  EXPECT_EQ(root->CompCount<TTestFile>(), 2);
  EXPECT_EQ(root->Comp<TTestFile>(1)->Name(), "File1");
  // The engine group counts as a group too, being a descendant, and as the first helper it is
  // number 0 of that class.
  EXPECT_EQ(root->CompCount<TTestGroup>(), 2);
  EXPECT_EQ(root->Comp<TTestGroup>(0)->Name(), "Engine");
  EXPECT_EQ(root->CompCount<TInstallObject>(), 5);
}

TEST_F(TreeTest, CompAndHelpersOutOfRangeRaiseNamingTheCallAndTheContainer) {
  for (const char* name : {"File0", "File1", "File2"}) Add<TTestFile>(name);
  struct TCase {
    std::function<void()> call;
    std::string message;
  };
  // Root has three files, so Helpers accepts 0 to 2, and -1 and 3 lie just outside on either side.
  // Comp raises both for an index that is too high and for a class without helpers.
  const TCase cases[] = {
      {[&] { root->Comp<TTestFile>(5); },
       "Bad call to the Comp procedure which returns a TInstallObject for a TInstallContainer component. The "
       "parameters are probably reversed. Index: 5, ComponentType: TTestFile"},
      {[&] { root->Comp<TTestDialog>(0); },
       "Bad call to the Comp procedure which returns a TInstallObject for a TInstallContainer component. The "
       "parameters are probably reversed. Index: 0, ComponentType: TTestDialog"},
      {[&] { root->Helpers(-1); },
       "Tried to reference a helper component in the following component: Root. The following index was "
       "used: -1"},
      {[&] { root->Helpers(3); },
       "Tried to reference a helper component in the following component: Root. The following index was "
       "used: 3"},
  };
  for (const TCase& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no error for: " << c.message;
    } catch (const base::IEInstallContainer& error) {
      EXPECT_EQ(error.Message(), c.message);
    }
  }
}

// Root holds child and child holds grandchild, so moving Root into either of them would close a
// loop, once through an intermediate container and once directly.
TEST_F(TreeTest, AddHelperRefusesNilItselfCyclesAndClassesWithoutRegisteredType) {
  auto* child = Add<TTestGroup>("Child");
  auto* grandchild = Add<TTestFile>("Grandchild", -1, child);
  auto* plain = Make<TInstallObject>(&form, "Plain");
  struct TCase {
    std::function<void()> call;
    std::string message;
  };
  const TCase cases[] = {
      {[&] { child->AddHelper(nullptr); }, "Cannot add a blank base helper component to Child"},
      {[&] { child->AddHelper(child); }, "Circular reference"},
      {[&] { root->SetContainer(grandchild); }, "Circular reference"},
      {[&] { root->SetContainer(child); }, "Circular reference"},
      {[&] { child->AddHelper(plain); }, "Class must declare a registered type"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const base::IEInstallContainer& error) {
      EXPECT_EQ(error.Message(), c.message);
    }
  }
  // The refused calls must leave the tree as it was. These checks would find a helper that had
  // been linked on one side before the error was raised.
  EXPECT_EQ(HelperNames(*root), std::vector<std::string>{"Child"});
  EXPECT_EQ(HelperNames(*child), std::vector<std::string>{"Grandchild"});
  EXPECT_EQ(HelperNames(*grandchild), std::vector<std::string>{});
  EXPECT_EQ(root->Container(), nullptr);
  EXPECT_EQ(child->Container(), root);
}

// Joining a container changes two properties of the file: DestDirType becomes the container
// specifier and DestDir is emptied, so the "\Sub" set beforehand is lost.
TEST_F(TreeTest, ContainerWriterPointsTheDestinationAtTheContainerAndClearsItWhenLeaving) {
  auto* file = Make<TTestFile>(&form, "File");
  file->SetDestDir("\\Sub");
  file->SetContainer(root);
  auto* containerDestDir = model::StandardPathSpecifiers().FindSpecifier<model::TpsContainerDestDir>();
  EXPECT_EQ(file->DestDirType(), containerDestDir);
  EXPECT_EQ(file->DestDir(), "");
  // Set again now that the file is in its container. Leaving clears the container specifier, which
  // would have nothing to refer to, but keeps this text.
  file->SetDestDir("\\Sub");
  file->SetContainer(nullptr);
  EXPECT_EQ(file->DestDirType(), nullptr);
  EXPECT_EQ(file->DestDir(), "\\Sub");
  EXPECT_EQ(HelperNames(*root), std::vector<std::string>{});

  // Another specifier stays when the component leaves its container.
  auto* system = model::StandardPathSpecifiers().FindSpecifier<model::TpsSystem>();
  file->SetContainer(root);
  // Has to come after SetContainer, which has just pointed the type at the container specifier
  // again.
  file->SetDestDirType(system);
  file->SetContainer(nullptr);
  EXPECT_EQ(file->DestDirType(), system);
}

TEST_F(TreeTest, ComponentCallsGoToTheDialogTypeHelpersOnly) {
  Add<TTestDialog>("DialogA");
  Add<TTestFile>("File");
  Add<TTestDialog>("DialogB");
  // The hook receives the same calls as the dialogs and hands them to OnCall, so the test can
  // check what is passed on, including whether there is a parameter object.
  auto* hook = Add<model::TGrabCall>("Hook");
  std::vector<std::string> hooked;
  hook->OnCall = [&](TInstallContainer* container, int32_t call, base::TPersistent* po) {
    hooked.push_back(container->Name() + " " + std::to_string(call) + (po == nullptr ? " nil" : " po"));
  };

  model::TMessageParameter parameter("text");
  root->SendComponentCall(root, model::ccWelcome, &parameter);
  // The calls arrive in helper order, DialogA before DialogB, and the entries show that container
  // and call number are passed on unchanged.
  EXPECT_EQ(Log(), (std::vector<std::string>{"call DialogA -982 from Root", "call DialogB -982 from Root"}));
  EXPECT_EQ(hooked, std::vector<std::string>{"Root -982 po"});

  // A hook without handler takes the call and nothing else happens; the others still get it.
  Log().clear();
  hook->OnCall = nullptr;
  // Status messages travel over the same channel, as call -974 with the text as parameter.
  // DialogB's lastMessage shows that the text arrives as well as the number.
  root->PushStatusMessage("Reading file information...");
  EXPECT_EQ(Log(), (std::vector<std::string>{"call DialogA -974 from Root", "call DialogB -974 from Root"}));
  EXPECT_EQ(static_cast<TTestDialog*>(form.FindComponent("DialogB"))->lastMessage,
            "Reading file information...");
  Log().clear();
  root->PopStatusMessage();
  EXPECT_EQ(Log(), (std::vector<std::string>{"call DialogA -973 from Root", "call DialogB -973 from Root"}));
}

TEST_F(TreeTest, FreeHelpersOfDestroysThatClassOnly) {
  Add<TTestFile>("File0");
  Add<TTestDialog>("Dialog");
  Add<TTestFile>("File1");
  Add<TTestGroup>("Group");
  // The files stand next to each other in the helper list, so this also shows that removing one
  // does not make the walk skip the next.
  root->FreeHelpersOf(TTestFile::StaticClassInfo());
  EXPECT_EQ(HelperNames(*root), (std::vector<std::string>{"Group", "Dialog"}));
  // The files are destroyed and not merely taken out of Root, so the form no longer knows them
  // either.
  EXPECT_EQ(form.FindComponent("File0"), nullptr);
  EXPECT_EQ(form.FindComponent("File1"), nullptr);
}

TEST_F(TreeTest, DestroyingAGroupTakesItOutOfItsContainerAndFreesItsFiles) {
  Add<TTestGroup>("Before");
  auto* group = Add<TTestGroup>("Group");
  Add<TTestGroup>("After");
  auto* file0 = Add<TTestFile>("File0", -1, group);
  auto* file1 = Add<TTestFile>("File1", -1, group);
  // Files count as containers in this list as well, so the number taken here includes the group
  // and both of its files.
  const int containers = model::AllContainers().Count();

  delete group;

  EXPECT_EQ(HelperNames(*root), (std::vector<std::string>{"Before", "After"}));
  EXPECT_EQ(HelperOrders(*root), (std::vector<int32_t>{0, 1}));
  // The files outlive their group. They are let go as if they had left the container themselves,
  // with the container specifier cleared, so using the pointers here is valid.
  for (TTestFile* file : {file0, file1}) {
    EXPECT_EQ(file->Container(), nullptr);
    EXPECT_EQ(file->DestDirType(), nullptr);
  }
  // One less, for the group alone, which confirms that neither file was destroyed with it.
  EXPECT_EQ(model::AllContainers().Count(), containers - 1);
}

TEST_F(TreeTest, DestroyingTheSpecifierClearsDestDirType) {
  auto* window = model::StandardPathSpecifiers().FindSpecifier<model::TpsWindow>();
  root->SetDestDirType(window);
  // Components refer to specifiers without owning them, so destroying one has to reset the
  // references to it. Otherwise Root would be left with a dangling pointer.
  delete window;
  EXPECT_EQ(root->DestDirType(), nullptr);
}

// The file is two levels below Root, so the choice must be passed on by the group and not just to
// Root's direct helpers.
TEST_F(TreeTest, SelectInstallTypeReachesTheWholeSubtree) {
  auto* group = Add<TTestGroup>("Group");
  auto* file = Add<TTestFile>("File", -1, group);
  root->SelectInstallType(model::TInstallType::itCompact);
  for (TInstallContainer* container : std::vector<TInstallContainer*>{root, group, file}) {
    EXPECT_EQ(container->CurrentInstallType(), model::TInstallType::itCompact) << container->Name();
  }
}

TEST(RegistriesTest, ContainersAreListedInCreationOrderUntilDestroyed) {
  // The list is shared by the whole process, so the test measures from its present length instead
  // of assuming that it is empty.
  const int before = model::AllContainers().Count();
  TTestForm form;
  auto* first = Make<TTestGroup>(&form, "First");
  auto* second = Make<TTestFile>(&form, "Second");
  ASSERT_EQ(model::AllContainers().Count(), before + 2);
  EXPECT_EQ(model::AllContainers().Items(before), first);
  EXPECT_EQ(model::AllContainers().Items(before + 1), second);
  delete first;
  EXPECT_EQ(model::AllContainers().Count(), before + 1);
  // The entry behind the destroyed one moves up, so an index into this list is good only until a
  // container goes.
  EXPECT_EQ(model::AllContainers().Items(before), second);
}

// Each list raises its own exception class and names itself in the message, so the two are caught
// separately.
TEST(RegistriesTest, NilEntriesAreRefused) {
  try {
    model::AllContainers().Add(nullptr);
    ADD_FAILURE();
  } catch (const model::IEContainerList& error) {
    EXPECT_EQ(error.Message(), "Cannot add a blank entry to the TInstallContainerList object");
  }
  try {
    model::AllInstallFiles().Add(nullptr);
    ADD_FAILURE();
  } catch (const model::IECustomInstallFileList& error) {
    EXPECT_EQ(error.Message(), "Cannot add a blank entry to the TCustomInstallFileList object");
  }
}

}  // namespace
