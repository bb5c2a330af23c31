#include "archive/ArchiveComponent.h"
#include "model/FileContainer.h"
#include "model/FirstFailure.h"
#include "model/InstallFile.h"
#include "model/InstallPass.h"
#include "model/UserInterfaceHooks.h"

namespace model {

// The end of the operation comes whatever happened: the dialogs and OnAfterInstallObjects learn
// that the install succeeded, failed or was cancelled.
void TFileContainer::InstallObjects() {
  operation_ = TContainerOperation::opInstalling;
  TFirstFailure failure;
  {
    TBusyCursor busy;
    TInstallPass pass;
    failure.Run([this] {
      if (auto recorded = RecordedLocalFile()) SetLocalFile(*recorded);
      ReadArchiveInfo();
      SendComponentCall(this, ccBeforeInstallFiles, nullptr);
      if (Container() != nullptr) Container()->DoInformationEventControl(this, ieContainerStart, this);
      StartTotals(SubtreeSize(false));
      if (OnBeforeInstallObjects) OnBeforeInstallObjects(this);
      TFileRelated::InstallObjects();
      if (Container() != nullptr) Container()->DoInformationEventControl(this, ieContainerEnd, this);
    });
  }
  const bool wasAborted = archive::ArchiveComponent().Abort();
  failure.Run([this] { SendComponentCall(this, ccOperationDone, nullptr); });
  failure.Run([this, wasAborted] {
    if (OnAfterInstallObjects) OnAfterInstallObjects(this, wasAborted);
  });
  operation_ = TContainerOperation::opNone;
  failure.Rethrow();
}

void TFileContainer::CopyFiles() {
  operation_ = TContainerOperation::opCopying;
  TFirstFailure failure;
  failure.Run([this] {
    if (OnBeforeProcess) OnBeforeProcess(this);
    // Leaves only the lambda: an excluded container still resets its state and sends
    // ccOperationDone.
    if (!Include()) return;
    if (Container() != nullptr) Container()->DoInformationEventControl(this, ieContainerStart, this);
    ReadSourceInfo();
    StartTotals(SubtreeSize(false));
    // This level's files come first, then each nested container runs its own complete CopyFiles,
    // with its own totals and notifications.
    for (int i = 0; i < FileCount(); ++i) Files(i)->Copy();
    for (int i = 0; i < FileContainerCount(); ++i) FileContainers(i)->CopyFiles();
    if (OnAfterProcess) OnAfterProcess(this);
    if (Container() != nullptr) Container()->DoInformationEventControl(this, ieContainerEnd, this);
  });
  operation_ = TContainerOperation::opNone;
  failure.Run([this] { SendComponentCall(this, ccOperationDone, nullptr); });
  failure.Rethrow();
}

}  // namespace model
