#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "archive/ArchiveManifest.h"
#include "base/FileStream.h"
#include "model/ArchiveCheck.h"

namespace model {

// The SHA-256 of a build's source files, worked out on a thread of its own while the build
// compresses them. The manifest lists every member of the product by its content; hashed after
// the compression, that took a second of its own at the end of a build of 5,000 files, where the
// compression leaves a processor idle for longer than that.
class TSourceDigests {
 public:
  // Starts hashing paths, in their order.
  explicit TSourceDigests(std::vector<std::string> paths);
  // Stops the thread after the file it is hashing.
  ~TSourceDigests();
  TSourceDigests(const TSourceDigests&) = delete;
  TSourceDigests& operator=(const TSourceDigests&) = delete;

  // The entries for files, in their order, as ListedArchives gives them: a file that the thread
  // hashed and that has the same size and time of last write still comes from its work; any other
  // (not hashed yet, changed since, or unreadable then) is hashed now. Stops the thread first.
  std::vector<archive::TManifestEntry> Listed(const std::vector<TListedFile>& files);

 private:
  struct THashed {
    base::TFileStamp stamp;
    archive::TManifestEntry entry;
  };
  void Run();
  void Stop();

  const std::vector<std::string> paths_;
  // Written by the thread only, read once it has ended.
  std::vector<std::optional<THashed>> hashed_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace model
