// The -f mode: the self-extracting setup split onto floppy disks in drive a:. The first disk gets
// the loading program as "setup.exe", the installer's archive "setup.1" and the start of the
// product's archive "files.1"; its further volumes go to the next disks.
#include <string>

#include "archive/ArchiveComponent.h"
#include "archive/VornCompress.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Format.h"
#include "base/MessageLoopHook.h"
#include "base/Strings.h"
#include "engine/ExitStatus.h"
#include "engine/Install.h"
#include "engine/SelfExtractTrailer.h"
#include "engine/StreamCopy.h"
#include "forms/Application.h"
#include "forms/MessageDialogs.h"
#include "forms/Screen.h"
#include "model/FirstFailure.h"

namespace engine {

namespace {

// Puts the cursor back to what it was when it goes.
class TCursorScope {
 public:
  explicit TCursorScope(forms::TCursor cursor) : previous_(forms::Screen().Cursor()) {
    forms::Screen().SetCursor(cursor);
  }
  TCursorScope(const TCursorScope&) = delete;
  TCursorScope& operator=(const TCursorScope&) = delete;
  ~TCursorScope() { forms::Screen().SetCursor(previous_); }

 private:
  forms::TCursor previous_;
};

// Copies count bytes from the current position of source into a new file target; a copy that
// comes up short raises IEInstall with shortText.
void CopyToDisk(base::TFileStream& source, const std::string& target, int64_t count,
                const std::string& shortText) {
  base::TFileStream disk(target, base::TFileOpenMode::fmCreate);
  if (CopyStreamBytes(source, disk, count, [] { base::ProcessMessages(); }) < count)
    throw base::IEInstall(shortText);
}

void CopySetupToDisk(const std::string& source, const std::string& drive,
                     const archive::TSelfExtractTrailer& trailer) {
  base::TFileStream setup(source, base::TFileOpenMode::fmOpenRead, base::TFileShareMode::fmShareDenyNone);
  CopyToDisk(setup, base::JoinPath(drive, "setup.exe"), trailer.setupStart,
             "Cannot create setup.exe on the A drive. Probably not enough room");
  setup.SetPosition(trailer.setupStart);
  CopyToDisk(setup, base::JoinPath(drive, "setup.1"), int64_t{trailer.setupEnd} - trailer.setupStart + 1,
             "Cannot create setup.1 on the A drive. Probably not enough room");
}

int64_t FileSize(const std::string& fileName) {
  base::TFileStream file(fileName, base::TFileOpenMode::fmOpenRead, base::TFileShareMode::fmShareDenyNone);
  return file.Size();
}

// The archive component's disk request during the transfer.
void AskForDisk(archive::TVornCompress& /*sender*/, int diskNumber, std::string& /*path*/) {
  const TCursorScope normal(forms::TCursor::crDefault);
  const forms::TModalResult answer = forms::MessageDlg(base::Format("Please insert disk %d", {diskNumber}),
                                                       forms::TMsgDlgType::mtConfirmation,
                                                       forms::MsgButtons({forms::mbOK, forms::mbCancel}));
  if (answer != forms::mrOk) throw base::IEInstall("Aborted by user");
}

void CopyFilesToVolumes(const std::string& source, const std::string& drive,
                        const archive::TSelfExtractTrailer& trailer) {
  archive::TVornCompress& component = archive::ArchiveComponent();
  const int32_t savedOffset = component.Offset();
  const std::string savedFile = component.CompressedFile();
  component.OnNewDisk = AskForDisk;
  component.OnStatus = [](archive::TVornCompress&, const archive::TlzhFileStats&) {
    base::ProcessMessages();
  };
  model::TFirstFailure failure;
  failure.Run([&] {
    component.SetOffset(trailer.filesStart);
    component.SetCompressedFile(source);
    component.CopyToVolumes(base::AddBackslash(drive), "files.1");
  });
  component.OnNewDisk = nullptr;
  component.OnStatus = nullptr;
  failure.Run([&] {
    component.SetCompressedFile(savedFile);
    component.SetOffset(savedOffset);
  });
  failure.Rethrow();
}

}  // namespace

void TCustomInstall::TransferToFloppies(const std::string& drive) {
  {
    const TCursorScope busy(forms::TCursor::crHourGlass);
    base::ProcessMessages();
    try {
      if (!switches_.Has(TSwitch::swSelfExtract)) {
        throw base::IEInstall(
            "Sorry... You can only transfer this installation to floppies through the self-extracting file. "
            "Usage example: setup.exe *TODISK");
      }
      const std::string source = GetArchiveFilePath();
      const archive::TSelfExtractTrailer trailer = ReadSelfExtractTrailer(source);
      // The positions decide how much is copied where: a damaged setup file must not make the
      // transfer read outside it or write a disk set that cannot work.
      const std::string problem = archive::SelfExtractTrailerProblem(trailer, FileSize(source));
      if (!problem.empty()) {
        throw base::IEInstall("The self-extracting file %s cannot be transferred: %s", {source, problem});
      }
      PushStatusMessage("Transferring this installation to floppies. Please wait...");
      model::TFirstFailure failure;
      failure.Run([&] { CopySetupToDisk(source, drive, trailer); });
      failure.Run([&] { PopStatusMessage(); });
      failure.Rethrow();
      // A setup without a product archive has nothing more to spread over disks.
      if (trailer.filesStart != 0) CopyFilesToVolumes(source, drive, trailer);
      SetProgramExitStatus(kExitSuccess);
    } catch (const std::exception& error) {
      ReportToUser(error.what());
      SetProgramExitStatus(kExitToolFailed);
    }
  }
  base::ProcessMessages();
  forms::Application().Terminate();
}

}  // namespace engine
