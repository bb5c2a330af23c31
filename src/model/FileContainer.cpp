/*
 * Implements the parts of a file container that walk its subtree: sizes, file information,
 * searches and the dispatch of an operation. Most walks handle the container's own files first and
 * then call the same work on its sub-containers, which recurse in turn. When included items alone
 * count, an excluded container drops out with all that lies below it. Execute selects the
 * operation and resets the state that marks it as running, and StartTotals prepares the counters
 * for its progress.
 */
#include "model/FileContainer.h"

#include "base/ClassBuilder.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Rounding.h"
#include "base/TextCompare.h"
#include "model/InstallFile.h"
#include "model/InstallFileSystem.h"
#include "model/Installer.h"
#include "model/UserInterfaceHooks.h"

namespace model {

namespace {

// What a file adds to a container's size. The size of a ".ZIP" file says little about what it
// unpacks to, so its Tag gives the amount: 0 an estimate of 15.5 times its size, 1..9999 a
// factor, a negative Tag the bytes themselves, 10000 and above the plain size.
int64_t SizeAmount(const TCustomInstallFile& file) {
  const int64_t size = file.Size();
  if (!base::SameTextAscii(base::ExtractFileExt(file.FileName()), ".ZIP")) return size;
  const int32_t tag = file.Tag();
  // A 1000-byte ".ZIP" counts as 15500 bytes with Tag 0, 3000 with Tag 3, 5000 with Tag -5000 and
  // 1000 with Tag 10000.
  if (tag == 0) return base::RoundToInt64(static_cast<double>(size) * 15.5);
  // Widened before the sign changes, because the lowest 32-bit value has no positive counterpart
  // in 32 bits.
  if (tag < 0) return -static_cast<int64_t>(tag);
  if (tag < 10000) return size * tag;
  return size;
}

}  // namespace

TFileContainer::TFileContainer(base::TComponent* owner) : TFileRelated(owner) {}

TFileContainer::~TFileContainer() {
  // In a destructor this virtual call runs TFileContainer's own ClearFiles; an override in a
  // derived class is no longer reached.
  ClearFiles();
}

const base::TClassInfo& TFileContainer::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TFileContainer>("TFileContainer", &TFileRelated::StaticClassInfo()).Build();
  return info;
}

int TFileContainer::FileCount() const {
  return CompCount<TCustomInstallFile>();
}

TCustomInstallFile* TFileContainer::Files(int index) const {
  return Comp<TCustomInstallFile>(index);
}

bool TFileContainer::HasNetFiles() const {
  for (int i = 0; i < FileCount(); ++i) {
    if (Files(i)->Net()) return true;
  }
  return false;
}

bool TFileContainer::HasUnlocatedNetFiles() {
  // In a traditional distribution the answer is no, without a look at the files.
  if (CurrentDistributeType() == TDistributeType::dtTraditional) return false;
  for (int i = 0; i < FileCount(); ++i) {
    const TCustomInstallFile* file = Files(i);
    // Only this container's own files are examined, not those of sub-containers.
    if (file->Net() && file->Include() && file->NetLocation() == nullptr) return true;
  }
  return false;
}

TCustomInstallFile* TFileContainer::FindFile(const std::string& sourcePath) const {
  for (int i = 0; i < FileCount(); ++i) {
    TCustomInstallFile* file = Files(i);
    // The first match in file order wins when two files have the same source.
    if (SameFileName(file->SourceFile(), sourcePath)) return file;
  }
  return nullptr;
}

void TFileContainer::ClearFiles() {
  FreeHelpersOf(TCustomInstallFile::StaticClassInfo());
}

int64_t TFileContainer::CalculateSize(bool includeAll, bool recursive) {
  int64_t size = 0;
  for (int i = 0; i < FileCount(); ++i) {
    const TCustomInstallFile* file = Files(i);
    if (includeAll || file->IsIncluded()) size += SizeAmount(*file);
  }
  if (recursive) {
    for (int i = 0; i < FileContainerCount(); ++i) {
      TFileContainer* container = FileContainers(i);
      // Goes through the virtual SubtreeSize, so a derived container can supply its own figure for
      // its part of the tree.
      if (includeAll || container->IsIncluded()) size += container->SubtreeSize(includeAll);
    }
  }
  return size;
}

int64_t TFileContainer::CalculateCompressedSize(bool includeAll) {
  int64_t size = 0;
  for (int i = 0; i < FileCount(); ++i) {
    const TCustomInstallFile* file = Files(i);
    // Takes the compressed size as it stands; the Tag rule of SizeAmount applies to unpacked sizes
    // only.
    if (includeAll || file->IsIncluded()) size += file->CompressedSize();
  }
  for (int i = 0; i < FileContainerCount(); ++i) {
    TFileContainer* container = FileContainers(i);
    if (includeAll || container->IsIncluded()) size += container->CalculateCompressedSize(includeAll);
  }
  return size;
}

// The recorded copy is what survives a restart; within the run that downloaded it, LocalFile
// also holds it when nothing could be recorded (no installation record).
std::string TFileContainer::GetLocalArchivePath() {
  // The record goes first. LocalFile is accepted only while the file exists, so a path whose file
  // was deleted leads to the exception.
  if (auto recorded = RecordedLocalFile()) return *recorded;
  if (!LocalFile().empty() && base::FileExists(LocalFile())) return LocalFile();
  throw base::IEFileContainer(
      "%s has not yet downloaded the archive file and therefore cannot retrieve the path of the archive file",
      {Name()});
}

void TFileContainer::ReadArchiveInfo() {
  TBusyCursor busy;
  for (int i = 0; i < FileCount(); ++i) Files(i)->ReadInfoFromArchive();
  for (int i = 0; i < FileContainerCount(); ++i) FileContainers(i)->ReadArchiveInfo();
  // Set last, so a failure in a file or sub-container leaves this step undone; each sub-container
  // has set its own flag by then.
  SetInfoRead(true);
}

void TFileContainer::ReadSourceInfo() {
  TBusyCursor busy;
  for (int i = 0; i < FileCount(); ++i) Files(i)->ReadSourceInfo();
  // Recurses without marking the information as read: that flag is set by ReadArchiveInfo.
  for (int i = 0; i < FileContainerCount(); ++i) FileContainers(i)->ReadSourceInfo();
}

void TFileContainer::Execute(TContainerOperation operation) {
  try {
    switch (operation) {
      case TContainerOperation::opCompressing:
        Compress({});
        break;
      case TContainerOperation::opInstalling:
        Process();
        break;
      case TContainerOperation::opCopying:
        CopyFiles();
        break;
      case TContainerOperation::opNone:
        break;
    }
  } catch (...) {
    // Reset before rethrowing, because events are ignored only outside an operation; a container
    // left in one would go on reacting to them after the failure.
    operation_ = TContainerOperation::opNone;
    throw;
  }
  operation_ = TContainerOperation::opNone;
}

void TFileContainer::StartTotals(int64_t totalSize) {
  // Both counters change together, so the bytes done in an earlier operation do not count towards
  // the new total.
  totalSize_ = totalSize;
  bytesDone_ = 0;
}

}  // namespace model
