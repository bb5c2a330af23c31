// The -f mode: the self-extracting setup split onto floppy disks in drive a:. The first disk gets
// the loading program as "setup.exe" (marked with a trailer that names the setup.1 beside it), the
// installer's archive "setup.1" and the start of the product's archive "files.1"; its further
// volumes go to the next disks.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "archive/ArchiveComponent.h"
#include "archive/ByteSource.h"
#include "archive/FloppyLoaderTrailer.h"
#include "archive/PeSecurityDirectory.h"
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
#include "platform/Sha256.h"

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

// The SHA-256 of count bytes of setup from start: the setup.1 that the loader on disk 1 will accept
// beside itself.
archive::TSha256Digest DigestOfRange(base::TFileStream& setup, int64_t start, int64_t count) {
  platform::TSha256 digest;
  std::vector<uint8_t> buffer(kCopyBlockSize);
  setup.SetPosition(start);
  while (count > 0) {
    const auto wanted = static_cast<size_t>(std::min<int64_t>(count, static_cast<int64_t>(buffer.size())));
    const size_t read = setup.Read(buffer.data(), wanted);
    if (read == 0) break;
    digest.Add(std::span<const uint8_t>(buffer.data(), read));
    count -= static_cast<int64_t>(read);
    base::ProcessMessages();
  }
  return digest.Finish();
}

// The loading program for disk 1: the head of the setup with the trailer that names the setup.1
// written beside it. The loader of a signed setup loses its signature entry: the certificate
// table stays behind with the rest of the setup, and its signature would not match the floppy
// loader anyway, while an entry naming a table beyond the file makes the loader refuse itself.
void WriteFloppyLoader(base::TFileStream& setup, const std::string& source, const std::string& target,
                       const archive::TSelfExtractTrailer& trailer,
                       const std::vector<uint8_t>& floppyTrailer) {
  const char* shortText = "Cannot create setup.exe on the A drive. Probably not enough room";
  base::TFileStream disk(target, base::TFileOpenMode::fmCreate);
  setup.SetPosition(0);
  if (CopyStreamBytes(setup, disk, trailer.setupStart, [] { base::ProcessMessages(); }) <
          trailer.setupStart ||
      disk.Write(floppyTrailer.data(), floppyTrailer.size()) < floppyTrailer.size()) {
    throw base::IEInstall(shortText);
  }
  const auto security = archive::ReadPeSecurityDirectory(archive::TFileByteSource(source));
  if (security && security->Signed() &&
      security->entryOffset + 8 <= static_cast<uint64_t>(trailer.setupStart)) {
    const std::array<uint8_t, 8> none{};
    disk.SetPosition(static_cast<int64_t>(security->entryOffset));
    if (disk.Write(none.data(), none.size()) < none.size()) throw base::IEInstall(shortText);
  }
}

void CopySetupToDisk(const std::string& source, const std::string& drive,
                     const archive::TSelfExtractTrailer& trailer) {
  base::TFileStream setup(source, base::TFileOpenMode::fmOpenRead, base::TFileShareMode::fmShareDenyNone);
  const int64_t setupSize = int64_t{trailer.setupEnd} - trailer.setupStart + 1;
  const std::vector<uint8_t> floppyTrailer =
      archive::FloppyLoaderTrailerBytes(archive::MakeFloppyLoaderTrailer(
          static_cast<int32_t>(setupSize), DigestOfRange(setup, trailer.setupStart, setupSize)));
  WriteFloppyLoader(setup, source, base::JoinPath(drive, "setup.exe"), trailer, floppyTrailer);
  setup.SetPosition(trailer.setupStart);
  CopyToDisk(setup, base::JoinPath(drive, "setup.1"), setupSize,
             "Cannot create setup.1 on the A drive. Probably not enough room");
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
      const TSelfExtractPlace place = ReadSelfExtractPlace(source);
      const archive::TSelfExtractTrailer& trailer = place.trailer;
      // The positions decide how much is copied where: a damaged setup file must not make the
      // transfer read outside it or write a disk set that cannot work.
      const std::string problem = archive::SelfExtractTrailerProblem(trailer, place.dataEnd);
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
