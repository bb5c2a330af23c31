// A tree read from project text: the writers only store while loading, helper lists keep the
// insertion order of the stored Order values, and the first change afterwards renumbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TreeTestComponents.h"
#include "base/ClassRegistry.h"
#include "base/Format.h"
#include "base/ProjectReader.h"
#include "model/GrabCall.h"
#include "model/ModelErrors.h"
#include "model/ModelRegistration.h"
#include "model/PathSpecifierList.h"
#include "model/StandardPathSpecifiers.h"

namespace {

using treetest::HelperNames;
using treetest::HelperOrders;
using treetest::TTestForm;
using treetest::TTestGroup;

class LoadingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    model::RegisterModelClasses();
    base::RegisterComponentClass(TTestGroup::StaticClassInfo());
    base::RegisterComponentClass(treetest::TTestFile::StaticClassInfo());
  }

  // The project: the Windows directory specifier, then the root group, three groups stored with
  // the given Order values in that sequence, a call hook, and a file whose stored destination
  // only makes sense in a container.
  static std::string Project(int first, int second, int third) {
    return base::Format(
        "object Form1: TForm1\n"
        "  object psWindow: TpsWindow\n"
        "  end\n"
        "  object Root: TTestGroup\n"
        "    DestDir = '\\App'\n"
        "    DestDirType = psWindow\n"
        "    InstallTypes = [itFull, itCompact]\n"
        "  end\n"
        "  object GroupC: TTestGroup\n"
        "    Container = Root\n"
        "    Order = %d\n"
        "  end\n"
        "  object GroupA: TTestGroup\n"
        "    Order = %d\n"
        "    Container = Root\n"
        "  end\n"
        "  object GroupB: TTestGroup\n"
        "    Container = Root\n"
        "    Order = %d\n"
        "  end\n"
        "  object Hook: TGrabCall\n"
        "    Container = Root\n"
        "  end\n"
        "  object Loose: TTestFile\n"
        "    Include = False\n"
        "    DestDirType = psContainerDestDir\n"
        "  end\n"
        "end\n",
        {first, second, third});
  }
};

TEST_F(LoadingTest, StoredOrdersPlaceTheHelpersWithoutRenumbering) {
  struct TCase {
    int c, a, b;
    std::vector<int32_t> orders;
  };
  const TCase cases[] = {
      {2, 0, 1, {0, 1, 2, -1}},
      {7, 3, 5, {3, 5, 7, -1}},
  };
  for (const TCase& c : cases) {
    TTestForm form;
    base::ReadRootComponent(Project(c.c, c.a, c.b), form);
    auto* root = static_cast<TTestGroup*>(form.FindComponent("Root"));
    EXPECT_EQ(HelperNames(*root), (std::vector<std::string>{"GroupA", "GroupB", "GroupC", "Hook"}));
    EXPECT_EQ(HelperOrders(*root), c.orders);

    // The first change renumbers every type.
    static_cast<TTestGroup*>(form.FindComponent("GroupA"))->SetOrder(9);
    EXPECT_EQ(HelperNames(*root), (std::vector<std::string>{"GroupB", "GroupC", "GroupA", "Hook"}));
    EXPECT_EQ(HelperOrders(*root), (std::vector<int32_t>{0, 1, 2, 0}));
  }
}

TEST_F(LoadingTest, WritersOnlyStoreWhileLoading) {
  TTestForm form;
  base::ReadRootComponent(Project(2, 0, 1), form);
  auto* root = static_cast<TTestGroup*>(form.FindComponent("Root"));
  auto* group = static_cast<TTestGroup*>(form.FindComponent("GroupA"));
  auto* loose = static_cast<treetest::TTestFile*>(form.FindComponent("Loose"));

  EXPECT_EQ(root->DestDirType(), form.FindComponent("psWindow"));
  EXPECT_EQ(root->DestDir(), "\\App");
  EXPECT_EQ(root->InstallTypes(),
            (model::TInstallTypeSet{model::TInstallType::itFull, model::TInstallType::itCompact}));
  // Joining a container while loading does not point the destination at it.
  EXPECT_EQ(group->Container(), root);
  EXPECT_EQ(group->DestDirType(), nullptr);
  // A stored specifier is taken without validation; the specifiers the text lacks were made when
  // the first install component was created, under their default names.
  EXPECT_FALSE(loose->Include());
  EXPECT_EQ(loose->DestDirType(), form.FindComponent("psContainerDestDir"));
  EXPECT_EQ(model::StandardPathSpecifiers().Count(), 14);
  EXPECT_FALSE(loose->IsLoading());
  try {
    loose->SetDestDirType(loose->DestDirType());
    ADD_FAILURE() << "validated after loading: no error";
  } catch (const model::IEPathSpecifier& error) {
    EXPECT_EQ(error.Message(), "Cannot use ddContainerDestDir for Loose unless you assign a Container");
  }
}

}  // namespace
