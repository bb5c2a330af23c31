#include "loader/SetupUnpacker.h"

#include <memory>

#include "archive/VornCompress.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "loader/LoaderErrors.h"

namespace loader {

namespace {

[[noreturn]] void Damaged(const std::string& setupFile, const std::string& reason) {
  throw ELoader("The setup file " + setupFile + " is damaged or incomplete: " + reason +
                ". Please copy or download it again.");
}

[[noreturn]] void CannotWrite(const std::string& directory, const std::string& reason) {
  throw ELoader("The installer cannot be unpacked into " + directory + ": " + reason);
}

// The archive component checks a member against the size of the whole file; the installer's
// archive is only part of it, and the setup file's trailer is the authority on which part.
void CheckDirectory(const std::string& setupFile, const TSetupLayout& layout,
                    const archive::TFileHeaders& headers) {
  if (headers.Count() == 0) Damaged(setupFile, "the installer's archive holds no files");
  // The installer's archive is never spread over volumes: a directory that says so is corrupt,
  // and following it would read other files of the setup's directory.
  if (headers.Spanned()) Damaged(setupFile, "the installer's archive claims to be a volume set");
  for (int i = 0; i < headers.Count(); ++i) {
    const archive::TFileHeader& header = headers.FileHeaders(i);
    const int64_t first = layout.start + header.DataStart;
    const int64_t last = layout.start + int64_t{header.DataEnd};
    if (header.FirstVolume != 0 || header.LastVolume != 0 || header.DataStart < 0 || last < first - 1 ||
        last >= layout.end || header.FileSize < 0) {
      Damaged(setupFile, "the data of " + header.FileName + " lies outside the installer's archive");
    }
  }
}

}  // namespace

std::vector<std::string> UnpackSetupArchive(const std::string& setupFile, const TSetupLayout& layout,
                                            const std::string& directory, const TUnpackProgress& progress) {
  archive::TVornCompress component(nullptr);
  component.SetCompressedFile(layout.archiveFile);
  component.SetOffset(static_cast<int32_t>(layout.start));
  try {
    component.ReadDirectory();
  } catch (const base::Exception& error) {
    Damaged(setupFile, "the installer's archive cannot be read (" + error.Message() + ")");
  }
  CheckDirectory(setupFile, layout, component.Headers());

  std::vector<std::string> names;
  std::vector<std::string> lines;
  for (int i = 0; i < component.Headers().Count(); ++i) {
    const std::string& stored = component.Headers().FileHeaders(i).FileName;
    names.push_back(base::ExtractFileName(stored));
    lines.push_back(stored);
  }
  component.SetExtractDirectory(directory);
  component.SetFilesToProcess(lines);
  component.SetOverwrite(archive::TOverwriteType::owAlways);
  component.CreateTarget = [&directory](const std::string& fileName) -> std::unique_ptr<base::TStream> {
    try {
      return std::make_unique<base::TFileStream>(fileName, base::TFileOpenMode::fmCreate);
    } catch (const base::EFileStreamError& error) {
      CannotWrite(directory, error.Message());
    }
  };
  if (progress) {
    component.OnStatus = [&progress](archive::TVornCompress&, const archive::TlzhFileStats& stats) {
      progress(base::ExtractFileName(stats.FileName), stats.TotalPercentDone);
    };
  }
  try {
    component.Extract();
  } catch (const ELoader&) {
    throw;
  } catch (const base::EvcDiskFull&) {
    CannotWrite(directory, "the disk is full");
  } catch (const base::Exception& error) {
    // zlib's failures carry no more than "error".
    const std::string reason =
        error.Message() == "error" ? "its compressed data is corrupt" : error.Message();
    Damaged(setupFile, "the installer's archive cannot be unpacked (" + reason + ")");
  }
  return names;
}

}  // namespace loader
