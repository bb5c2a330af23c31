// The component selection page shown alone over a small install tree (three groups, one with a
// sub-group and a description, on two drives), for the screenshot test. Cancel ends it.
#include "base/WindowsApi.h"

#include <memory>
#include <string>
#include <vector>

#include "TestInstaller.h"
#include "forms/Application.h"
#include "forms/Registration.h"
#include "model/InstallFile.h"
#include "model/InstallFileGroup.h"
#include "model/StandardPathSpecifiers.h"
#include "ui/DialogPictures.h"
#include "ui/FileGroupSelectForm.h"
#include "ui/Registration.h"
#include "ui/TranslateControls.h"

namespace {

// The test installer with the side picture of the install dialogs.
class TPictureInstaller : public model_test::TTestInstaller {
 public:
  using model_test::TTestInstaller::TTestInstaller;
  std::vector<uint8_t> DialogThemeBitmapData() const override { return ui::InstallSidePicture(); }
};

model::TInstallFileGroup* AddGroup(base::TComponent& owner, model::TInstallContainer& container,
                                   const std::string& name, const std::string& destination, int64_t bytes) {
  auto* group = new model::TInstallFileGroup(&owner);
  std::string componentName;
  for (char c : name) {
    if (c != ' ') componentName += c;
  }
  group->SetName(componentName);
  group->SetGroupName(name);
  group->SetContainer(&container);
  group->SetDestDirType(nullptr);
  group->SetDestDir(destination);
  auto* file = new model::TInstallFile(&owner);
  file->SetName(componentName + "File");
  file->SetIncludeFromDir("C:\\source");
  file->SetFileName(name + ".dat");
  file->SetContainer(group);
  file->SetSize(bytes);
  return group;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  forms::TApplication& application = forms::Application();
  application.Initialize();
  forms::RegisterFormsClasses();
  ui::RegisterUiClasses();
  auto owner = std::make_unique<base::TComponent>(nullptr);
  model::CreateStandardSpecifiers(nullptr, owner.get(), true);
  auto* installer = new TPictureInstaller(owner.get());
  installer->SetName("Install1");
  installer->SetGroupName("Database engine");
  installer->SetDestDirType(nullptr);
  installer->SetDestDir("C:\\Program Files\\Engine");
  model::TInstallFileGroup* drivers =
      AddGroup(*owner, *installer, "Local drivers", "C:\\Program Files\\Engine\\Drivers", 1'843'200);
  drivers->SetDescriptionItems({"The drivers of the local table formats.",
                                "They are needed by every program that opens local tables."});
  AddGroup(*owner, *drivers, "Language drivers", "C:\\Program Files\\Engine\\Language", 412'000);
  model::TInstallFileGroup* links = AddGroup(*owner, *installer, "SQL Links", "Z:\\tmp\\Links", 2'310'144);
  links->SetAllowChoice(false);
  AddGroup(*owner, *installer, "Administrator", "C:\\Program Files\\Engine\\Admin", 987'654);

  auto page = std::make_unique<ui::TFileGroupSelectForm>(nullptr);
  // What the application does for a form it creates.
  if (page->OnCreate) page->OnCreate(page.get());
  page->UpdateControls();
  // Alone there is no page to go back to.
  page->BackBtn->Hide();
  page->ShowModal();
  return 0;
}
