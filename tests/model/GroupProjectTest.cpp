// A file group as a setup project stores it: its published properties, their defaults, and a
// round trip through the project writer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/ClassBuilder.h"
#include "base/ClassRegistry.h"
#include "base/ProjectReader.h"
#include "base/ProjectWriter.h"
#include "model/InstallFileGroup.h"
#include "model/ModelRegistration.h"
#include "model/StandardPathSpecifiers.h"

namespace {

using model::TInstallFileGroup;
using model::TInstallType;
using model::TInstallTypeSet;

// The main window of a project, recognised by the model as a form through its class chain.
class TProjectForm : public base::TComponent {
 public:
  TProjectForm() : base::TComponent(nullptr) {}
  // The chain runs TForm1, TForm, TComponent; the middle link is a bare class info with no C++
  // class behind it. info is built with the address of form, so form has to be the earlier static
  // and stay alive as long.
  static const base::TClassInfo& StaticClassInfo() {
    static const base::TClassInfo form("TForm", &base::TComponent::StaticClassInfo(), {}, {});
    static const base::TClassInfo info = base::TClassBuilder<TProjectForm>("TForm1", &form).Build();
    return info;
  }
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// Group1 stores a value for each property that the first test reads, while Group2 stores two and
// leaves the others to their defaults. Group2 names Group1 as its container and has no ArchiveFile
// line of its own.
constexpr const char* kProject =
    "object Form1: TForm1\n"
    "  object Group1: TInstallFileGroup\n"
    "    AddToArchive = lzcOnlyAdd\n"
    "    AllowChangeDir = False\n"
    "    AllowChoice = False\n"
    "    ArchiveFile = 'C:\\build\\group.1'\n"
    "    Description.Strings = (\n"
    "      'This will install'\n"
    "      'the product.')\n"
    "    GroupName = 'Main files'\n"
    "    Include = False\n"
    "    InstallTypes = [itFull]\n"
    "  end\n"
    "  object Group2: TInstallFileGroup\n"
    "    ArchiveFileType = psContainerArchiveFile\n"
    "    Container = Group1\n"
    "  end\n"
    "end\n";

class GroupProjectTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { model::RegisterModelClasses(); }

  // The cast is unchecked, so name must belong to a TInstallFileGroup of the form.
  static TInstallFileGroup* Group(base::TComponent& form, const char* name) {
    return static_cast<TInstallFileGroup*>(form.FindComponent(name));
  }
};

// Apart from ArchiveFile, each value expected here differs from the default that the next test
// checks, so a property the reader passed over would show up as a failure.
TEST_F(GroupProjectTest, StoredValuesAreRead) {
  TProjectForm form;
  base::ReadRootComponent(kProject, form);
  TInstallFileGroup* group = Group(form, "Group1");

  EXPECT_EQ(group->AddToArchive(), archive::TlzhCommand::lzcOnlyAdd);
  EXPECT_FALSE(group->AllowChangeDir());
  EXPECT_FALSE(group->AllowChoice());
  EXPECT_EQ(group->ArchiveFile(), "C:\\build\\group.1");
  EXPECT_EQ(group->DescriptionItems(), (std::vector<std::string>{"This will install", "the product."}));
  EXPECT_EQ(group->GroupName(), "Main files");
  EXPECT_FALSE(group->Include());
  EXPECT_EQ(group->InstallTypes(), TInstallTypeSet{TInstallType::itFull});
}

TEST_F(GroupProjectTest, UnstoredValuesAreTheDefaults) {
  TProjectForm form;
  base::ReadRootComponent(kProject, form);
  TInstallFileGroup* group = Group(form, "Group2");

  EXPECT_EQ(group->AddToArchive(), archive::TlzhCommand::lzcOverwrite);
  EXPECT_TRUE(group->AllowChangeDir());
  EXPECT_TRUE(group->AllowChoice());
  EXPECT_EQ(group->DescriptionItems(), std::vector<std::string>{});
  EXPECT_EQ(group->GroupName(), "Unnamed File Group");
  EXPECT_TRUE(group->Include());
  EXPECT_EQ(group->InstallTypes(), TInstallTypeSet{TInstallType::itAlways});
  EXPECT_EQ(group->NetLocation(), nullptr);
  EXPECT_TRUE(group->Net());
  EXPECT_TRUE(group->Installable());
  EXPECT_EQ(group->RegisteredType(), 1000);
  // The stored type resolves through the container once loading is over.
  EXPECT_EQ(group->Container(), Group(form, "Group1"));
  // Group2 gets this path from Group1 through Container, which therefore has to be resolved before
  // the path is asked for.
  EXPECT_EQ(group->GetArchiveFilePath(), "C:\\build\\group.1");
}

TEST_F(GroupProjectTest, WrittenProjectReadsBackEqual) {
  TProjectForm form;
  base::ReadRootComponent(kProject, form);
  const std::string text = base::WriteComponents(form);
  // Defaults are left out.
  const std::string group2 = text.substr(text.find("object Group2"));
  // Group1 stores both names with values other than the defaults, so the search must start at
  // Group2, which comes last in kProject.
  EXPECT_EQ(group2.find("AllowChoice"), std::string::npos) << text;
  EXPECT_EQ(group2.find("AddToArchive"), std::string::npos) << text;

  TProjectForm copy;
  base::ReadRootComponent(text, copy);
  // Equal text alone would also result if both writes dropped the same property, so the
  // description and the container are compared on the objects as well.
  EXPECT_EQ(base::WriteComponents(copy), text);
  EXPECT_EQ(Group(copy, "Group1")->DescriptionItems(), Group(form, "Group1")->DescriptionItems());
  // The reference must lead to the group inside copy, not to the one of the same name in form.
  EXPECT_EQ(Group(copy, "Group2")->Container(), Group(copy, "Group1"));
}

}  // namespace
