/*
 * Compresses a list of source files into separate zlib streams on several threads and hands them
 * over in index order. The constructor starts the helpers; each loops through Claim, Deflate and
 * Finish, and the thread calling Take runs the same steps while the member it wants is not ready.
 * While helpers run, mutex_ guards next_, taken_, stop_, states_ and members_, and changed_ wakes
 * waiters when a member is done, the window moves or the helpers must stop. Take must be called
 * with rising indexes, because taken_ marks everything below it as handed over. A source that
 * cannot be opened or deflated reports that inside its result.
 */
#include "archive/MemberDeflation.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "archive/ZlibCount.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"

namespace archive {

namespace {

constexpr size_t kBufferSize = 65'536;
// How many members a helper may deflate beyond the one being written, per thread.
constexpr size_t kAheadPerThread = 2;

// zlib's deflate in the zlib format with the archive's parameters: window bits 15, memory level 8,
// the default strategy.
class TDeflater {
 public:
  explicit TDeflater(int level) {
    if (deflateInit2(&stream_, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      throw base::Exception("error");
    }
  }
  ~TDeflater() { deflateEnd(&stream_); }
  // Not copyable, because zlib's internal state keeps a pointer back to its z_stream.
  TDeflater(const TDeflater&) = delete;
  TDeflater& operator=(const TDeflater&) = delete;

  z_stream& Stream() { return stream_; }
  // Deflates with flush; true once Z_FINISH has written the whole stream.
  bool Step(int flush) {
    const int result = deflate(&stream_, flush);
    // Z_BUF_ERROR only means that no progress was possible with the current buffers, so it is let
    // through.
    if (result == Z_STREAM_ERROR) throw base::Exception("error");
    return result == Z_STREAM_END;
  }

 private:
  // Zeroed, so that zlib uses its own allocation functions.
  z_stream stream_{};
};

}  // namespace

TMemberDeflation::TMemberDeflation(std::vector<std::string> sources, int level, int threads)
    : sources_(std::move(sources)),
      level_(level),
      ahead_(kAheadPerThread * static_cast<size_t>(std::max(threads, 1))),
      states_(sources_.size(), TState::waiting),
      members_(sources_.size()) {
  // A single member has nothing to share: no helper is started for it.
  const size_t helpers =
      std::min(static_cast<size_t>(std::max(threads, 1) - 1), sources_.empty() ? 0 : sources_.size() - 1);
  // Started last, once the fields a helper uses exist. With 4 threads and 3 sources, min(3, 2)
  // gives 2 helpers.
  for (size_t i = 0; i < helpers; ++i) helpers_.emplace_back([this] { RunHelper(); });
}

TMemberDeflation::~TMemberDeflation() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  for (auto& helper : helpers_) helper.join();
  // The helpers have ended, so no lock is needed; entries below taken_ belong to the caller.
  for (size_t i = taken_; i < members_.size(); ++i) {
    if (!members_[i].tempFile.empty()) base::DeleteFile(members_[i].tempFile);
  }
}

int TMemberDeflation::MachineThreads() {
  // hardware_concurrency may return 0 when the count is unknown, which the clamp turns into 1.
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 8U));
}

// Indexes are given out in rising order, inside a window that starts at taken_. With 4 threads
// ahead_ is 8: members 0 to 7 can be claimed at first, and member 8 only after Take(0) has set
// taken_ to 1.
bool TMemberDeflation::Claim(std::unique_lock<std::mutex>& lock, size_t& index) {
  (void)lock;
  if (next_ >= sources_.size() || next_ >= taken_ + ahead_) return false;
  index = next_++;
  states_[index] = TState::claimed;
  return true;
}

void TMemberDeflation::Finish(size_t index, TDeflatedMember member) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    members_[index] = std::move(member);
    states_[index] = TState::done;
  }
  changed_.notify_all();
}

void TMemberDeflation::RunHelper() {
  const auto keepGoing = [this] {
    std::lock_guard<std::mutex> lock(mutex_);
    return !stop_;
  };
  for (;;) {
    size_t index = 0;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // The predicate claims as a side effect, so waking with stop_ unset means index is already
      // this helper's.
      changed_.wait(lock, [&] { return stop_ || Claim(lock, index); });
      if (stop_) return;
    }
    Finish(index, Deflate(index, keepGoing));
  }
}

TDeflatedMember TMemberDeflation::Take(size_t index, const std::function<void()>& idle) {
  const auto keepGoing = [&] {
    idle();
    return true;
  };
  for (;;) {
    size_t claimed = 0;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (states_[index] == TState::done) {
        taken_ = index + 1;
        TDeflatedMember member = std::move(members_[index]);
        members_[index] = TDeflatedMember();
        lock.unlock();
        changed_.notify_all();  // the window of members to deflate ahead moved
        return member;
      }
      // The claimed member need not be the wanted one; claims rise, so repeating this reaches
      // index unless a helper already has it.
      if (!Claim(lock, claimed)) {
        // A helper has the member: wait for it a moment at a time, letting idle run between.
        changed_.wait_for(lock, std::chrono::milliseconds(50));
        lock.unlock();
        idle();
        continue;
      }
    }
    Finish(claimed, Deflate(claimed, keepGoing));
  }
}

TDeflatedMember TMemberDeflation::Deflate(size_t index, const std::function<bool()>& keepGoing) const {
  TDeflatedMember member;
  std::unique_ptr<base::TFileStream> source;
  std::unique_ptr<base::TFileStream> dest;
  // A member that fails or is abandoned leaves no temporary file behind.
  const auto discard = [&] {
    dest.reset();
    if (!member.tempFile.empty()) base::DeleteFile(member.tempFile);
    member.tempFile.clear();
    member.bytes = std::vector<uint8_t>();
  };
  try {
    source = std::make_unique<base::TFileStream>(sources_[index], base::TFileOpenMode::fmOpenRead,
                                                 base::TFileShareMode::fmShareDenyNone);
  } catch (const base::EFileStreamError&) {
    // Kept in the result, since an exception leaving a helper's thread function would end the
    // program.
    member.error = std::make_exception_ptr(base::EVornCompress("Cannot open the file %s", {sources_[index]}));
    return member;
  }
  member.opened = true;
  // The stream outgrew memory: it goes on in a temporary file, which gets what was kept so far.
  const auto spill = [&] {
    try {
      member.tempFile = base::CreateUniqueTempFile();
    } catch (const base::EFileStreamError& e) {
      throw base::EVornCompress(e.Message());
    }
    try {
      dest = std::make_unique<base::TFileStream>(member.tempFile, base::TFileOpenMode::fmCreate);
    } catch (const base::EFileStreamError&) {
      throw base::EVornCompress("Cannot create the file %s", {member.tempFile});
    }
    if (dest->Write(member.bytes.data(), member.bytes.size()) != member.bytes.size()) {
      throw base::EVornCompress("Cannot write the file %s", {member.tempFile});
    }
    member.bytes = std::vector<uint8_t>();
  };

  std::vector<uint8_t> input(kBufferSize);
  std::vector<uint8_t> output(kBufferSize);
  // What keepGoing throws (the writer's abort) ends the operation; it is no failure of the member.
  bool asking = false;
  try {
    TDeflater deflater(level_);
    z_stream& stream = deflater.Stream();
    const auto flushOutput = [&] {
      const size_t count = output.size() - stream.avail_out;
      // Four full buffers make exactly 262,144 bytes and still fit; a fifth would exceed the limit
      // and moves the stream to a file.
      if (!dest && member.bytes.size() + count > kMemberInMemoryLimit) spill();
      if (!dest) {
        member.bytes.insert(member.bytes.end(), output.begin(),
                            output.begin() + static_cast<std::ptrdiff_t>(count));
      } else if (dest->Write(output.data(), count) != count) {
        throw base::EVornCompress("Cannot write the file %s", {member.tempFile});
      }
      member.compressedSize += static_cast<int64_t>(count);
      stream.next_out = output.data();
      stream.avail_out = ZlibCount(output.size());
    };
    stream.next_out = output.data();
    stream.avail_out = ZlibCount(output.size());
    for (;;) {
      asking = true;
      if (!keepGoing()) {
        discard();
        return member;
      }
      asking = false;
      const size_t read = source->Read(input.data(), input.size());
      if (read == 0) break;
      member.sourceBytes += static_cast<int64_t>(read);
      stream.next_in = input.data();
      stream.avail_in = ZlibCount(read);
      while (stream.avail_in > 0) {
        deflater.Step(Z_NO_FLUSH);
        if (stream.avail_out == 0) {
          flushOutput();
          // Counts only the source bytes zlib has consumed: with 65,536 read and 10,000 still in
          // avail_in, the point says 55,536.
          member.progress.push_back({member.sourceBytes - stream.avail_in, member.compressedSize});
        }
      }
    }
    // zlib may still hold output after the last input, so finishing repeats with an emptied buffer
    // until the stream's end. An empty source also gets a complete stream here.
    while (!deflater.Step(Z_FINISH)) {
      if (stream.avail_out == 0) flushOutput();
    }
    flushOutput();
  } catch (const base::Exception&) {
    discard();
    if (asking) throw;
    member.error = std::current_exception();
    return member;
  } catch (...) {
    discard();
    throw;
  }
  return member;
}

}  // namespace archive
