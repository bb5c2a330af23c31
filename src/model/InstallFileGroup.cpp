/*
 * Sets up a file container as a project's file group, with its defaults and starting name,
 * publishes its properties by name, and can drop the files whose source is gone.
 */
#include "model/InstallFileGroup.h"

#include "base/ClassBuilder.h"
#include "base/FileStream.h"
#include "model/InstallFile.h"
#include "model/PathSpecifier.h"

namespace model {

TInstallFileGroup::TInstallFileGroup(base::TComponent* owner) : TFileContainer(owner) {
  SetInstallable(true);
  SetInclude(true);
  // The number is the container's count at construction, so a count of 3 gives "Group #3"; it is
  // not updated later.
  if (model::IsDesigning(this) && Container() != nullptr) {
    SetGroupName("Group #" + std::to_string(Container()->FileContainerCount()));
  } else {
    SetGroupName("Unnamed File Group");
  }
}

// Include, InstallTypes, DestDir, DestDirType, Container and Order come from the tree's classes.
const base::TClassInfo& TInstallFileGroup::StaticClassInfo() {
  using C = TInstallFileGroup;
  // Built once, on the first call, and chained to the base class's info, which supplies the
  // inherited properties.
  static const base::TClassInfo info =
      base::TClassBuilder<C>("TInstallFileGroup", &TFileContainer::StaticClassInfo())
          .Enumeration("AddToArchive", archive::LzhCommandInfo(), &C::AddToArchive, &C::SetAddToArchive,
                       static_cast<int>(archive::TlzhCommand::lzcOverwrite))
          .Boolean("AllowChangeDir", &C::AllowChangeDir, &C::SetAllowChangeDir, true)
          .Boolean("AllowChoice", &C::AllowChoice, &C::SetAllowChoice, true)
          .String("ArchiveFile", &C::ArchiveFile, &C::SetArchiveFile)
          .Reference<TCustomPathSpecifier>("ArchiveFileType", &C::ArchiveFileType, &C::SetArchiveFileType)
          .StringList("Description", &C::DescriptionItems, &C::SetDescriptionItems)
          .String("GroupName", &C::GroupName, &C::SetGroupName)
          .Reference<net::TCustomNetInstallLocation>("NetLocation", &C::NetLocation, &C::SetNetLocation)
          .Creatable()
          .Build();
  return info;
}

void TInstallFileGroup::RemoveMissingFiles() {
  // Counting down keeps the indexes still to come valid when a deletion shortens the list: of
  // files 0 to 3, deleting 2 moves 3 into its place, and the loop goes on to 1.
  for (int i = FileCount() - 1; i >= 0; --i) {
    TCustomInstallFile* file = Files(i);
    if (!base::FileExists(file->SourceFile())) delete file;
  }
}

}  // namespace model
