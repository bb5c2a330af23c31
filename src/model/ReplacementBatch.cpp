/*
 * Prepares a two-step batch file on disk that puts a new file in the place of an old one, and
 * supplies the command line that starts it.
 */
#include "model/ReplacementBatch.h"

#include <vector>

#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "platform/BatchFile.h"
#include "platform/TempFiles.h"

namespace model {

std::string WriteReplacementBatch(const std::string& oldPath, const std::string& newPath) {
  const std::string oldArgument = platform::BatchArgument(oldPath);
  const std::string newArgument = platform::BatchArgument(newPath);
  // Stands before both commands. The erase leaves the new file alone, so the second test still
  // succeeds and the move finds the old name vacant.
  const std::string ifNew = "if exist " + newArgument + " ";
  const std::string bytes = platform::BatchFileBytes(
      {ifNew + "erase " + oldArgument, ifNew + "move " + newArgument + " " + oldArgument});
  const std::string batchFile = platform::UnusedTemporaryName(".bat");
  // Refused before anything is written: a batch that RunOnce could not start would never run.
  platform::BatchCommand(batchFile);
  base::TFileStream stream(batchFile, base::TFileOpenMode::fmCreateNew);
  // A short write counts as a failure too, so no caller receives the path of a batch cut off
  // partway.
  if (stream.Write(bytes.data(), bytes.size()) != bytes.size()) {
    throw base::EFileStreamError("Cannot write the file %s", {batchFile});
  }
  return batchFile;
}

std::string ReplacementBatchCommand(const std::string& batchFile) {
  return platform::BatchCommand(batchFile);
}

}  // namespace model
