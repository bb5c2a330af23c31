#include <memory>

#include "archive/ArchiveComponent.h"
#include "model/FileContainer.h"
#include "model/InstallFile.h"
#include "model/UserInterfaceHooks.h"

namespace model {

void TFileContainer::InstallObjects() {
  operation_ = TContainerOperation::opInstalling;
  auto busy = std::make_unique<TBusyCursor>();
  // The end of the operation: the dialogs and OnAfterInstallObjects learn of it whether the
  // install succeeded, failed or was cancelled.
  auto finish = [this, &busy] {
    busy.reset();
    const bool wasAborted = archive::ArchiveComponent().Abort();
    try {
      SendComponentCall(this, ccOperationDone, nullptr);
      if (OnAfterInstallObjects) OnAfterInstallObjects(this, wasAborted);
    } catch (...) {
      operation_ = TContainerOperation::opNone;
      throw;
    }
    operation_ = TContainerOperation::opNone;
  };
  try {
    if (auto recorded = RecordedLocalFile()) SetLocalFile(*recorded);
    ReadArchiveInfo();
    SendComponentCall(this, ccBeforeInstallFiles, nullptr);
    if (Container() != nullptr) Container()->DoInformationEventControl(this, ieContainerStart, this);
    StartTotals(SubtreeSize(false));
    if (OnBeforeInstallObjects) OnBeforeInstallObjects(this);
    TFileRelated::InstallObjects();
    if (Container() != nullptr) Container()->DoInformationEventControl(this, ieContainerEnd, this);
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void TFileContainer::CopyFiles() {
  operation_ = TContainerOperation::opCopying;
  auto finish = [this] {
    operation_ = TContainerOperation::opNone;
    SendComponentCall(this, ccOperationDone, nullptr);
  };
  try {
    if (OnBeforeProcess) OnBeforeProcess(this);
    if (Include()) {
      if (Container() != nullptr) Container()->DoInformationEventControl(this, ieContainerStart, this);
      ReadSourceInfo();
      StartTotals(SubtreeSize(false));
      for (int i = 0; i < FileCount(); ++i) Files(i)->Copy();
      for (int i = 0; i < FileContainerCount(); ++i) FileContainers(i)->CopyFiles();
      if (OnAfterProcess) OnAfterProcess(this);
      if (Container() != nullptr) Container()->DoInformationEventControl(this, ieContainerEnd, this);
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

}  // namespace model
