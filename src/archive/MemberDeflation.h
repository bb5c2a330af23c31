#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace archive {

// The largest compressed stream a member keeps in memory: the small members that make up most
// of an archive then need no temporary file, whose creation and deletion cost more than their
// deflation.
inline constexpr size_t kMemberInMemoryLimit = 256 * 1024;

// A point at which adding reports progress: each time a full output buffer has been written.
struct TDeflateProgress {
  int64_t sourceBytes = 0;
  int64_t compressedBytes = 0;
};

// One member deflated, with its progress points, so that the events can be raised on the main
// thread afterwards, in member order and with the values they would have had there. A small
// member's stream stays in memory; a larger one goes into a temporary file of its own.
struct TDeflatedMember {
  // The temporary file holding the stream; empty while the stream is in bytes.
  std::string tempFile;
  std::vector<uint8_t> bytes;
  int64_t sourceBytes = 0;
  int64_t compressedSize = 0;
  std::vector<TDeflateProgress> progress;
  // The source was opened (a failure came while deflating, not before).
  bool opened = false;
  // The failure that ended the member's deflation, raised when the member's turn comes.
  std::exception_ptr error;
};

// Deflates the members of an archive on the calling thread and on helper threads, each member as
// one zlib stream of its own, so the bytes are those of deflating them one after another. The
// archive is written in member order: Take waits for a member and, while it waits, deflates the
// next unclaimed one itself. Helpers run at most a few members ahead of the writer, which keeps
// the temporary files few; memory does not depend on member sizes, since a member held in memory
// is at most kMemberInMemoryLimit bytes.
class TMemberDeflation {
 public:
  // threads counts the calling thread; 1 deflates everything on it, in order.
  TMemberDeflation(std::vector<std::string> sources, int level, int threads);
  // Stops the helpers and deletes the temporary files of members not taken.
  ~TMemberDeflation();
  TMemberDeflation(const TMemberDeflation&) = delete;
  TMemberDeflation& operator=(const TMemberDeflation&) = delete;

  // Member index, once deflated; its temporary file is the caller's from then on. idle runs on
  // the calling thread between buffers and while waiting (messages, a check for abort); what it
  // throws ends the operation.
  TDeflatedMember Take(size_t index, const std::function<void()>& idle);

  // The number of threads that deflates when asked for the machine's: its cores, at most 8.
  static int MachineThreads();

 private:
  enum class TState { waiting, claimed, done };
  void RunHelper();
  // The next member to deflate, claimed under the lock; false when there is none to claim yet.
  bool Claim(std::unique_lock<std::mutex>& lock, size_t& index);
  // Deflates member index into memory or a new temporary file; between buffers, keepGoing is asked whether
  // to go on (a helper stops when told to; the writer's idle may throw).
  TDeflatedMember Deflate(size_t index, const std::function<bool()>& keepGoing) const;
  void Finish(size_t index, TDeflatedMember member);

  std::vector<std::string> sources_;
  int level_;
  size_t ahead_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<TState> states_;
  std::vector<TDeflatedMember> members_;
  size_t next_ = 0;
  size_t taken_ = 0;
  bool stop_ = false;
  std::vector<std::thread> helpers_;
};

}  // namespace archive
