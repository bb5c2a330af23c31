// Installing a subtree: Process with its events, calls and gates, the install types, and the
// silent abort.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TestInstaller.h"
#include "TreeTestComponents.h"
#include "base/Exceptions.h"

namespace {

using model::TInstallType;
using model::TInstallTypeSet;
using treetest::Log;
using treetest::Make;
using treetest::TTestDialog;
using treetest::TTestFile;
using treetest::TTestForm;
using treetest::TTestGroup;

// Runs Process on a small tree and compares the shared log, line by line, with the order in which
// events, calls and installs must happen. The fixture puts a dialog and two files into one group,
// and the group's two events write to the same log as the helpers. A test then changes one
// condition, such as Include or a handler that throws, and calls Process. Other tests build their
// own forms to check which install types let a component through, or create an installer to see
// what the global queries answer.
class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log outlives a single test, so lines left by an earlier one would break the exact
    // comparisons below.
    Log().clear();
    group = Make<TTestGroup>(&form, "Group");
    Make<TTestDialog>(&form, "Dialog")->SetContainer(group);
    Make<TTestFile>(&form, "File0")->SetContainer(group);
    Make<TTestFile>(&form, "File1")->SetContainer(group);
    group->OnBeforeProcess = [](model::TInstallContainer* c) { Log().push_back("before " + c->Name()); };
    group->OnAfterProcess = [](model::TInstallContainer* c) { Log().push_back("after " + c->Name()); };
  }

  TTestForm form;
  TTestGroup* group = nullptr;
};

// The dialog is called three times, with -990 and -999 before the group's own install and -989 at
// the very end. Each event comes just ahead of a call: the before event precedes -990 and the
// after event precedes -989.
TEST_F(ProcessTest, ProcessRunsEventsCallsAndTheInstallableHelpersInOrder) {
  group->Process();
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "before Group",
                       "call Dialog -990 from Group",
                       "call Dialog -999 from Group",
                       "install Group",
                       "install File0",
                       "install File1",
                       "after Group",
                       "call Dialog -989 from Group",
                   }));
  EXPECT_TRUE(group->Processed());
}

TEST_F(ProcessTest, WithAnInstallerTheProductsUninstallKeyIsWritten) {
  model_test::TTestInstaller installer;
  installer.SetProductName("Demo Product");
  Log().clear();
  // An excluded file must leave no trace, so neither an install nor an uninstall line for File1 is
  // expected.
  static_cast<TTestFile*>(form.FindComponent("File1"))->SetInclude(false);
  group->Process();
  const std::string key = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo Product";
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "before Group",
                       "call Dialog -990 from Group",
                       "call Dialog -999 from Group",
                       "install Group",
                       "install File0",
                       "uninstall File0 " + key,
                       "uninstall Group " + key,
                       "after Group",
                       "call Dialog -989 from Group",
                   }));
}

// The log ends after -990: the call with -999, the installs and the after event are not reached,
// and Processed stays false.
TEST_F(ProcessTest, IncludeFalseStillFiresTheBeforeEventAndCallThenStops) {
  group->SetInclude(false);
  group->Process();
  EXPECT_EQ(Log(), (std::vector<std::string>{"before Group", "call Dialog -990 from Group"}));
  EXPECT_FALSE(group->Processed());
  EXPECT_FALSE(group->IsIncluded());
}

// The component goes in when its set holds the current type or itAlways, and also when the current
// type is itCustom or itAlways. So {itCompact} is refused under itFull but accepted under
// itCustom.
TEST_F(ProcessTest, TheInstallTypeGateDecidesProcessAndIsIncluded) {
  struct TCase {
    TInstallTypeSet types;
    TInstallType current;
    bool included;
  };
  const TCase cases[] = {
      {{TInstallType::itCompact}, TInstallType::itFull, false},
      {{TInstallType::itCompact}, TInstallType::itCustom, true},
      {{TInstallType::itCompact}, TInstallType::itAlways, true},
      {{TInstallType::itCompact}, TInstallType::itCompact, true},
      {{TInstallType::itFull, TInstallType::itDefault}, TInstallType::itDefault, true},
      {{TInstallType::itFull, TInstallType::itDefault}, TInstallType::itCompact, false},
      {{TInstallType::itAlways}, TInstallType::itFull, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.types.Bits()) + " / " + std::to_string(static_cast<int>(c.current)));
    TTestForm caseForm;
    auto* component = Make<TTestGroup>(&caseForm, "Component");
    component->SetInstallTypes(c.types);
    component->SetCurrentInstallType(c.current);
    Log().clear();
    component->Process();
    EXPECT_EQ(component->IsIncluded(), c.included);
    EXPECT_EQ(component->Processed(), c.included);
    // This form has no dialog and no event handlers, so an included component logs exactly one
    // line and a refused one logs nothing.
    EXPECT_EQ(Log().size(), c.included ? 1u : 0u);  // "install Component"
  }
}

// When itAlways is written together with other types, the newly added side wins. From {itFull},
// writing {itFull, itAlways} leaves {itAlways}; from {itAlways}, the same write leaves {itFull}.
// An empty set turns into {itAlways}.
TEST(InstallTypesTest, AlwaysIsExclusive) {
  struct TCase {
    TInstallTypeSet old;
    TInstallTypeSet written;
    TInstallTypeSet result;
  };
  const TCase cases[] = {
      {{TInstallType::itFull}, {TInstallType::itFull, TInstallType::itAlways}, {TInstallType::itAlways}},
      {{TInstallType::itAlways}, {TInstallType::itFull, TInstallType::itAlways}, {TInstallType::itFull}},
      {{TInstallType::itFull}, {}, {TInstallType::itAlways}},
      {{TInstallType::itAlways}, {TInstallType::itAlways}, {TInstallType::itAlways}},
      {{TInstallType::itAlways}, {TInstallType::itCompact}, {TInstallType::itCompact}},
      {{TInstallType::itFull},
       {TInstallType::itCompact, TInstallType::itCustom},
       {TInstallType::itCompact, TInstallType::itCustom}},
  };
  TTestForm form;
  auto* component = Make<TTestGroup>(&form, "Component");
  EXPECT_EQ(component->InstallTypes(), TInstallTypeSet{TInstallType::itAlways});
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.old.Bits()) + " := " + std::to_string(c.written.Bits()));
    // The result of a write depends on the set before it, so each case first goes back to
    // {itAlways} and then sets its old value.
    component->SetInstallTypes({});
    component->SetInstallTypes(c.old);
    ASSERT_EQ(component->InstallTypes(), c.old);
    component->SetInstallTypes(c.written);
    EXPECT_EQ(component->InstallTypes().Bits(), c.result.Bits());
  }
}

// A helper that ends its installation with the given error.
class TFailingFile : public TTestFile {
 public:
  TFailingFile(base::TComponent* owner, std::function<void()> raise)
      : TTestFile(owner), raise_(std::move(raise)) {}
  // Replaces the logging install, so a failing file never adds an install line of its own.
  void InstallObjects() override { raise_(); }

 private:
  std::function<void()> raise_;
};

TEST_F(ProcessTest, TheSilentAbortEndsOneComponentQuietly) {
  auto* failing = new TFailingFile(&form, [] { throw base::EAbort(); });
  failing->SetName("Failing");
  failing->SetContainer(group);
  // Moves the failing file ahead of File0 and File1. Finding the line of File1 afterwards proves
  // that the group carries on with the helpers behind it.
  failing->SetOrder(0);
  group->Process();
  EXPECT_FALSE(failing->Processed());
  EXPECT_TRUE(group->Processed());
  EXPECT_EQ(Log().back(), "call Dialog -989 from Group");
  EXPECT_NE(std::find(Log().begin(), Log().end(), "install File1"), Log().end());

  Log().clear();
  // Thrown from the group's own before event, the abort ends the whole group without reaching the
  // caller; not even the call with -990 is logged.
  group->OnBeforeProcess = [](model::TInstallContainer*) { throw base::EAbort(); };
  group->Process();
  EXPECT_EQ(Log(), std::vector<std::string>{});
}

TEST_F(ProcessTest, OtherErrorsPassToTheCaller) {
  auto* failing = new TFailingFile(&form, [] { throw base::EAIUserAbort(); });
  failing->SetName("Failing");
  failing->SetContainer(group);
  // Unlike EAbort, this error leaves Process of the group as well, so the after event never runs.
  EXPECT_THROW(group->Process(), base::EAIUserAbort);
  EXPECT_EQ(std::find(Log().begin(), Log().end(), "after Group"), Log().end());

  // With the failing file excluded, the second error can only come from the event handler.
  failing->SetInclude(false);
  group->OnBeforeProcess = [](model::TInstallContainer*) { throw base::IEInstall("stop"); };
  EXPECT_THROW(group->Process(), base::IEInstall);
}

TEST(InstallerTest, WithoutInstallerTheDistributionIsTraditionalNetAndNothingIsBusy) {
  EXPECT_EQ(model::CurrentInstall(), nullptr);
  EXPECT_EQ(model::CurrentDistributeType(), model::TDistributeType::dtTraditionalNet);
  EXPECT_FALSE(model::InstallerBusy());
  {
    // The installer becomes the current one by being constructed, and the inner block ends its
    // life, so the last check sees the default again. Existing is not enough to be busy; that
    // takes SetInRun(true).
    model_test::TTestInstaller installer;
    installer.SetDistributeType(model::TDistributeType::dtWeb);
    EXPECT_EQ(model::CurrentDistributeType(), model::TDistributeType::dtWeb);
    EXPECT_FALSE(model::InstallerBusy());
    installer.SetInRun(true);
    EXPECT_TRUE(model::InstallerBusy());
  }
  EXPECT_EQ(model::CurrentDistributeType(), model::TDistributeType::dtTraditionalNet);
}

}  // namespace
