#pragma once

#include <string>

namespace model {

// The batch file that replaces a file in use after the restart, where Windows will not schedule
// the move itself: RunOnce starts it, it deletes the old file and moves the new one in its place.

// The RunOnce value that starts the batch.
inline constexpr const char* kReplacementBatchValue = "TarvenicBatFile";

// Writes the batch that replaces oldPath by newPath into a new temporary file and returns its
// path. Both of its steps wait for the new file, so that an extraction that failed after the
// batch was written leaves the old file. Raises EAPIRoutines when a path cannot be named in a
// batch (platform::BatchArgument) or the batch's own path cannot be started (platform::BatchCommand),
// and then writes nothing; EFileStreamError naming the batch when it cannot be written.
std::string WriteReplacementBatch(const std::string& oldPath, const std::string& newPath);

// The command line RunOnce runs: platform::BatchCommand of the batch.
std::string ReplacementBatchCommand(const std::string& batchFile);

}  // namespace model
