// Installs one file into a destination where it is in use, in a process that Wine tells it runs
// on Windows 95 (the test sets that for this program's name): the path of the replacement that
// the test program itself, on NT, cannot take. Arguments: the archive, the member's source path,
// the destination directory, the member's UniqueID. Prints "<DestName>|<ReplacedInUse>|<Reboot>".
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <cstdio>
#include <exception>
#include <string>

#include "TestInstaller.h"
#include "base/Unicode.h"
#include "model/InstallFile.h"
#include "model/InstallFileGroup.h"
#include "model/StandardPathSpecifiers.h"

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr || count < 5) return 2;
  try {
    base::TComponent owner(nullptr);
    model::CreateStandardSpecifiers(nullptr, &owner, true);
    auto* installer = new model_test::TTestInstaller(&owner);
    installer->SetName("Install1");
    installer->SetArchiveFile(base::Narrow(arguments[1]));
    installer->SetDestDir(base::Narrow(arguments[3]));
    auto* group = new model::TInstallFileGroup(&owner);
    group->SetName("Group1");
    group->SetContainer(installer);
    model::TInstallFile* file =
        model::TInstallFile::CreateInContainer(&owner, group, base::Narrow(arguments[2]));
    file->SetName("InUse");
    file->SetUniqueID(std::stoi(base::Narrow(arguments[4])));
    installer->Process();
    std::printf("%s|%d|%d\n", file->DestName().c_str(), file->ReplacedInUse() ? 1 : 0,
                installer->Reboot() ? 1 : 0);
  } catch (const std::exception& e) {
    std::printf("error: %s\n", e.what());
    return 1;
  }
  LocalFree(arguments);
  return 0;
}
