/*
 * Receives progress events from below, checks their parameter, tells this container's handlers and
 * dialogs, and passes the event on to the parent container. Each level rewrites the totals in the
 * shared status object from its own bytesDone_ and totalSize_ before reporting, so a listener sees
 * progress relative to the container it listens to. The parameter check has to precede the
 * handlers, which cast without checking.
 */
#include <algorithm>
#include <cstdint>

#include "base/Exceptions.h"
#include "base/Rounding.h"
#include "model/FileContainer.h"
#include "model/InstallFile.h"

namespace model {

namespace {

// Null gives false, so a missing list item is reported as a bad parameter.
bool IsInstallFile(const base::TPersistent* object) {
  return object != nullptr && object->InheritsFrom(TCustomInstallFile::StaticClassInfo());
}

template <class T>
bool IsA(const base::TPersistent* object) {
  return dynamic_cast<const T*>(object) != nullptr;
}

}  // namespace

// Establishes the types that the handlers' static casts rely on. A new event code that reads po
// needs a case here as well; codes without one, such as ieContainerStart, pass unchecked.
void TFileContainer::CheckEventParameter(int32_t eventCode, base::TPersistent* po) const {
  auto checkNotNil = [&] {
    if (po == nullptr) throw base::IEFileContainer("%s got a nil PO parameter", {Name()});
  };
  // Items 0 and 1 are read by the callers, so a shorter list is refused; further items are
  // ignored.
  auto checkList = [&]() -> const TParameterList& {
    checkNotNil();
    const auto* list = dynamic_cast<const TParameterList*>(po);
    if (list == nullptr) throw base::IEFileContainer("DoInformationEventControl--PO is not a TList object");
    if (list->Count() < 2) {
      throw base::IEFileContainer("DoInformationEventControl--Not engouh parameters for status event");
    }
    return *list;
  };
  switch (eventCode) {
    case ieReplacing:
      checkNotNil();
      if (!IsInstallFile(po))
        throw base::IEFileContainer("DoInformationEventControl parameter is not TInstallFile");
      break;
    case ieInstallStatus:
    case ieCompressStatus:
    case ieCopyStatus: {
      const TParameterList& list = checkList();
      if (!IsInstallFile(list.Items[0]))
        throw base::IEFileContainer("DoInformationEventControl says bad first parameter");
      if (!IsA<TFileStatusParameter>(list.Items[1])) {
        throw base::IEFileContainer("DoInformationEventControl says bad second parameter");
      }
      break;
    }
    case ieNewDisk: {
      const TParameterList& list = checkList();
      if (!IsInstallFile(list.Items[0]))
        throw base::IEFileContainer("DoInformationEventControl says bad %d parameter", {1});
      if (!IsA<TDiskParameter>(list.Items[1])) {
        throw base::IEFileContainer("DoInformationEventControl says bad %d parameter", {2});
      }
      break;
    }
    case ieDownloadStatus:
      checkNotNil();
      if (!IsA<TDownloadStatusParameter>(po)) {
        throw base::IEFileContainer("The PO object passed to %s is not a TDownloadStatusParameter object",
                                    {Name()});
      }
      break;
    case ieFileCancelled:
    case ieFileSkipped:
      checkNotNil();
      if (!IsInstallFile(po))
        throw base::IEFileContainer("DoInformationEventControl says bad first parameter");
      break;
    default:
      break;
  }
}

void TFileContainer::DoInformationEventControl(TInstallContainer* /*sender*/, int32_t eventCode,
                                               base::TPersistent* po) {
  // Outside an operation the counters mean nothing; the event stops here.
  if (operation_ == TContainerOperation::opNone) return;
  // Throws before any handler runs or any counter changes.
  CheckEventParameter(eventCode, po);
  switch (eventCode) {
    case ieReplacing:
      DoReplacing(static_cast<TCustomInstallFile*>(po));
      break;
    case ieInstallStatus:
    case ieCompressStatus:
    case ieCopyStatus:
      HandleStatusEvent(po);
      break;
    case ieNewDisk:
      HandleNewDiskEvent(po);
      break;
    case ieDownloadStatus:
      HandleDownloadStatusEvent(po);
      break;
    case ieFileCancelled:
    case ieFileSkipped:
      HandleFileEndEvent(po);
      break;
    default:
      break;
  }
  // Forwarded after the local handling, so the parent overwrites the totals only once this level
  // has reported its own. A parent that is not in an operation drops the event, and it climbs no
  // further.
  if (Container() != nullptr) Container()->DoInformationEventControl(this, eventCode, po);
}

// The totals are computed from this level's 64-bit counters in floating point, so that
// TotalBytesDone x 100 cannot overflow however large the installation.
void TFileContainer::RewriteTotals(TFileStatusParameter& status, int64_t bytesOfFile) const {
  // bytesDone_ covers finished files and bytesOfFile the current one. With 300 done, 100 of the
  // current file and a total of 800, the result is 400 bytes and 50 percent. The percentage uses
  // the unclamped sum, so it stays right when TotalBytesDone is capped at the 32-bit limit.
  const int64_t totalDone = bytesDone_ + bytesOfFile;
  status.TotalBytesDone = base::ClampToInt32(totalDone);
  status.TotalPercentDone = base::ClampToInt32(
      base::RoundedRatio(static_cast<double>(totalDone) * 100.0, static_cast<double>(totalSize_)));
}

void TFileContainer::HandleStatusEvent(base::TPersistent* po) {
  const auto& list = static_cast<const TParameterList&>(*po);
  auto* file = static_cast<TCustomInstallFile*>(list.Items[0]);
  auto& status = static_cast<TFileStatusParameter&>(*list.Items[1]);
  RewriteTotals(status, status.BytesDone);
  DoStatus(file, status);
  // The finished file is added only after the report, because RewriteTotals has already counted
  // its BytesDone on top of bytesDone_; adding it earlier would count it twice.
  if (status.FileStats.Done) bytesDone_ += status.FileStats.FileSize;
}

void TFileContainer::HandleNewDiskEvent(base::TPersistent* po) {
  const auto& list = static_cast<const TParameterList&>(*po);
  // OnNewDisk runs first, so the path it leaves in the disk parameter is what the dialogs and then
  // the parent containers receive.
  DoNewDisk(static_cast<TCustomInstallFile*>(list.Items[0]), static_cast<TDiskParameter&>(*list.Items[1]));
  SendComponentCall(this, ccNewDisk, po);
}

void TFileContainer::HandleDownloadStatusEvent(base::TPersistent* po) {
  const auto& status = static_cast<const TDownloadStatusParameter&>(*po);
  if (OnDataReceived) {
    // The buffer argument is null because the status parameter carries only counts and the file
    // name, not the data block.
    OnDataReceived(this, status.FileName, status.Bytes, status.TotalBytes, status.FileSize, nullptr);
  }
  SendComponentCall(this, ccDownloadStatus, po);
}

// A file that was cancelled or kept counts as done: the total progress moves on by its size.
void TFileContainer::HandleFileEndEvent(base::TPersistent* po) {
  auto* file = static_cast<TCustomInstallFile*>(po);
  // No status object comes with this event, so each level builds one showing the file as complete.
  // The totals are given the full 64-bit size, not the clamped BytesDone, and bytesDone_ moves on
  // after the report as in HandleStatusEvent.
  TFileStatusParameter status;
  status.BytesDone = base::ClampToInt32(file->Size());
  status.FilePercentDone = 100;
  status.FileName = file->FileName();
  RewriteTotals(status, file->Size());
  DoStatus(file, status);
  bytesDone_ += file->Size();
}

// Expects totals already rewritten for this container; the handler gets the file as sender and
// both percentages.
void TFileContainer::DoStatus(TCustomInstallFile* file, TFileStatusParameter& status) {
  if (OnStatus) OnStatus(file, status.FilePercentDone, status.TotalPercentDone);
  SendComponentCall(this, ccFileStatus, &status);
}

void TFileContainer::DoReplacing(TCustomInstallFile* file) {
  if (OnReplacing) OnReplacing(file);
  SendComponentCall(this, ccReplacing, file);
}

void TFileContainer::DoNewDisk(TCustomInstallFile* file, TDiskParameter& disk) {
  // The handler works on a copy that is written back afterwards, so an exception in it leaves
  // disk.Path unchanged. Without a handler the path stays as it was and the file's tag is not set.
  std::string path = disk.Path;
  if (OnNewDisk) {
    OnNewDisk(file, disk.DiskNumber, path);
    file->SetTag(1);
  }
  disk.Path = path;
}

}  // namespace model
