// The two halves of the engine group's end-to-end run, each in a Wine prefix of its own:
//
//   dbengine_e2e build <dist>    on the author's machine: a project whose engine group holds every
//                                option, its archives and its project text written to <dist>
//   dbengine_e2e install <dist>  on a target: the project read back from its text, the run start
//                                and the group's install from the archives
//
// The installer is the model tests' one, made creatable under a class name of its own so that
// the project text holds it as the shipped project holds its installer.
#include "base/WindowsApi.h"

#include <cstdio>
#include <exception>
#include <string>

#include "base/ClassBuilder.h"
#include "base/ClassRegistry.h"
#include "base/FileStream.h"
#include "base/ProjectReader.h"
#include "base/ProjectWriter.h"
#include "dbengine/DbEngineRegistration.h"
#include "dbengine/InstallBDE.h"
#include "model/CompressOptions.h"
#include "model/ModelRegistration.h"
#include "model/StandardPathSpecifiers.h"
#include "model/TestInstaller.h"
#include "support/TempDirectory.h"

namespace {

class TEndToEndInstaller : public model_test::TTestInstaller {
 public:
  using model_test::TTestInstaller::TTestInstaller;
  static const base::TClassInfo& StaticClassInfo() {
    static const base::TClassInfo info = base::TClassBuilder<TEndToEndInstaller>(
                                             "TEndToEndInstaller", &model::TFileContainer::StaticClassInfo())
                                             .Creatable()
                                             .Build();
    return info;
  }
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

void Build(const std::string& dist) {
  base::TComponent form(nullptr);
  form.SetName("Form1");
  model::CreateStandardSpecifiers(nullptr, &form, true);
  auto* installer = new TEndToEndInstaller(&form);
  installer->SetName("Install1");
  installer->SetArchiveFile(dist + "\\files.1");
  auto* group = new dbengine::TInstallBDE(&form);
  group->SetName("InstallBDE");
  for (void (dbengine::TInstallBDE::*set)(bool) :
       {&dbengine::TInstallBDE::SetbdAccess, &dbengine::TInstallBDE::SetbdAscii,
        &dbengine::TInstallBDE::SetbdDBase, &dbengine::TInstallBDE::SetbdFull,
        &dbengine::TInstallBDE::SetbdODBC, &dbengine::TInstallBDE::SetbdParadox,
        &dbengine::TInstallBDE::SetbdSQLEngine, &dbengine::TInstallBDE::SetbdQBEEngine,
        &dbengine::TInstallBDE::SetslMSSQLServer, &dbengine::TInstallBDE::SetslSybaseDB,
        &dbengine::TInstallBDE::SetslIntrBase, &dbengine::TInstallBDE::SetslOracle,
        &dbengine::TInstallBDE::SetslInformix, &dbengine::TInstallBDE::SetslDB2,
        &dbengine::TInstallBDE::SetslSybaseCT}) {
    (group->*set)(true);
  }
  installer->Compress({model::TCompressOption::coForceNetFilesLocal});
  testsupport::WriteTextFile(dist + "\\project.txt", base::WriteComponents(form));
  std::printf("Built %d files, %d lines of SQL Link settings\n", group->FileCount(),
              group->SQLLinkEntries().Count());
}

void Install(const std::string& dist) {
  base::TComponent form(nullptr);
  base::ReadRootComponent(testsupport::ReadTextFile(dist + "\\project.txt"), form);
  auto* installer = dynamic_cast<TEndToEndInstaller*>(form.FindComponent("Install1"));
  auto* group = dynamic_cast<dbengine::TInstallBDE*>(form.FindComponent("InstallBDE"));
  if (installer == nullptr || group == nullptr)
    throw base::Exception("The project has no installer or engine group");
  installer->SetArchiveFile(dist + "\\files.1");
  installer->SendComponentCall(installer, model::ccInitialized, nullptr);
  group->Process();
  std::printf("Installed %d files into %s\n", group->FileCount(), group->GetDestinationPath().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: dbengine_e2e build|install <distribution directory>\n");
    return 2;
  }
  try {
    model::RegisterModelClasses();
    dbengine::RegisterDbEngineClasses();
    base::RegisterComponentClass(TEndToEndInstaller::StaticClassInfo());
    const std::string mode = argv[1];
    if (mode == "build") {
      Build(argv[2]);
    } else if (mode == "install") {
      Install(argv[2]);
    } else {
      std::fprintf(stderr, "unknown mode %s\n", argv[1]);
      return 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
