#pragma once

#include <exception>
#include <utility>

namespace model {

// The failure an operation ends with. The steps that end an operation whatever happened (the
// component call that reports its end, the restoring of saved settings) run through Run after a
// failure too; each of them runs, and the first failure, of the operation or of such a step, is
// the one that propagates, so that a failing end never hides what went wrong before it.
class TFirstFailure {
 public:
  // Runs step; a failure of it is kept unless an earlier one was.
  template <class F>
  void Run(F&& step) {
    try {
      std::forward<F>(step)();
    } catch (...) {
      if (!failure_) failure_ = std::current_exception();
    }
  }

  bool Failed() const { return static_cast<bool>(failure_); }

  // Raises the kept failure, if there is one.
  void Rethrow() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  std::exception_ptr failure_;
};

}  // namespace model
