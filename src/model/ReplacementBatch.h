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
// batch (platform::BatchArgument), and then writes nothing; EFileStreamError naming the batch when
// it cannot be written.
std::string WriteReplacementBatch(const std::string& oldPath, const std::string& newPath);

// The command line RunOnce runs: the batch's path in double quotes, so that Windows takes the
// whole path as the program whatever blanks or command characters it holds.
std::string ReplacementBatchCommand(const std::string& batchFile);

}  // namespace model
