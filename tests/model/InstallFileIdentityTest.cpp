// The archive member numbers of install files: taken at creation from the process-wide map of
// 2,000, given back at destruction, replaced by the stored number when a project is loaded, and
// always written to the project text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/ClassBuilder.h"
#include "base/ProjectReader.h"
#include "base/ProjectWriter.h"
#include "model/InstallFile.h"
#include "model/ModelRegistration.h"
#include "model/Registries.h"
#include "model/UniqueIdMap.h"

namespace {

// The root of a project text.
class TFilesForm : public base::TComponent {
 public:
  TFilesForm() : base::TComponent(nullptr) {}
  static const base::TClassInfo& StaticClassInfo() {
    static const base::TClassInfo info =
        base::TClassBuilder<TFilesForm>("TFilesForm", &base::TComponent::StaticClassInfo()).Build();
    return info;
  }
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

TEST(InstallFileIdentityTest, TheFilesTakeTheFirstFreeNumbersAndThe2001stGetsZero) {
  ASSERT_EQ(model::AllInstallFiles().Count(), 0);
  std::vector<std::unique_ptr<model::TInstallFile>> files;
  for (int i = 0; i < 2000; ++i) files.push_back(std::make_unique<model::TInstallFile>(nullptr));
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(files[static_cast<size_t>(i)]->UniqueID(), i);

  files.push_back(std::make_unique<model::TInstallFile>(nullptr));
  EXPECT_EQ(files.back()->UniqueID(), 0);
  // It held no number: its going leaves 0 to the first file.
  files.pop_back();
  EXPECT_TRUE(model::UniqueIdMap().IsHeld(0));

  files[5].reset();
  EXPECT_EQ(std::make_unique<model::TInstallFile>(nullptr)->UniqueID(), 5);
  files.clear();
  EXPECT_FALSE(model::UniqueIdMap().IsHeld(0));
  EXPECT_FALSE(model::UniqueIdMap().IsHeld(1999));
}

TEST(InstallFileIdentityTest, ALoadedProjectHoldsItsStoredNumbers) {
  model::RegisterModelClasses();
  TFilesForm form;
  base::ReadRootComponent(
      "object Form1: TFilesForm\n"
      "  object A: TInstallFile\n"
      "    UniqueID = 7\n"
      "  end\n"
      "  object B: TInstallFile\n"
      "    UniqueID = 0\n"
      "  end\n"
      "  object C: TInstallFile\n"
      "    UniqueID = 1\n"
      "  end\n"
      "end\n",
      form);
  // The numbers the constructors took while reading (0, 1, 2) are given back; 2 is free again.
  EXPECT_TRUE(model::UniqueIdMap().IsHeld(0));
  EXPECT_TRUE(model::UniqueIdMap().IsHeld(1));
  EXPECT_FALSE(model::UniqueIdMap().IsHeld(2));
  EXPECT_TRUE(model::UniqueIdMap().IsHeld(7));
  model::TInstallFile next(nullptr);
  EXPECT_EQ(next.UniqueID(), 2);

  // The number is written even where it is 0.
  const std::string text = base::WriteComponents(form);
  EXPECT_NE(text.find("object B: TInstallFile\n    UniqueID = 0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("UniqueID = 7"), std::string::npos) << text;
}

TEST(InstallFileIdentityTest, TwoFilesStoredWithOneNumberKeepItHeldUntilBothAreGone) {
  auto first = std::make_unique<model::TInstallFile>(nullptr);
  auto second = std::make_unique<model::TInstallFile>(nullptr);
  for (model::TInstallFile* file : {first.get(), second.get()}) {
    file->SetLoading();
    file->SetUniqueID(first->UniqueID());
  }
  first->Loaded();
  second->Loaded();
  const int32_t id = first->UniqueID();
  first.reset();
  EXPECT_TRUE(model::UniqueIdMap().IsHeld(id));
  second.reset();
  EXPECT_FALSE(model::UniqueIdMap().IsHeld(id));
}

}  // namespace
