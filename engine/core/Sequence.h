#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace th {

/// What a sequence waits for before it resumes.
struct Wait {
  enum class Kind { None, GameSeconds, RealSeconds, FixedSteps, NextFrame, Until, Child };
  Kind kind = Kind::None;
  double seconds = 0;
  std::function<bool()> condition;
  std::coroutine_handle<> child;
  /// Set by the scheduler when the wait begins.
  double due = 0;
  long long armedFrame = 0;
};

/// A timed behaviour written as a C++20 coroutine and owned by a component:
///   th::Sequence finwaiter() { co_await th::waitSeconds(0.5f); ... }
///   startSequence(finwaiter());
/// The body runs at once up to its first wait; waits resume in frame step 3 of a later frame,
/// except waitFixedSeconds, which resumes at the start of a fixed step.
class Sequence {
public:
  struct promise_type {
    Wait wait;
    std::exception_ptr error;
    bool finished = false;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      finished = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle handle) : handle_(handle) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool finished() const { return !handle_ || handle_.promise().finished; }
  Handle release() { return std::exchange(handle_, {}); }

  /// Awaiting another sequence runs it to its end before the caller goes on.
  bool await_ready() const noexcept { return finished(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> caller) {
    caller.promise().wait = Wait{Wait::Kind::Child, 0, {}, handle_};
    child_ = std::exchange(handle_, {});
  }
  void await_resume() {
    if (child_) {
      auto error = child_.promise().error;
      child_.destroy();
      child_ = {};
      if (error) std::rethrow_exception(error);
    }
  }

private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
    if (child_) child_.destroy();
    child_ = {};
  }
  Handle handle_;
  Handle child_;
};

namespace detail {
struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle caller) { caller.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits this many seconds of game time (holds while the time scale is 0).
inline detail::WaitAwaiter waitSeconds(double seconds) { return {Wait{Wait::Kind::GameSeconds, seconds, {}, {}}}; }
/// Waits this many seconds counted in fixed steps and resumes at the start of the step that ends
/// the wait, before that step's fixedUpdate: what acts on bodies then changes on the same step at
/// any frame rate.
inline detail::WaitAwaiter waitFixedSeconds(double seconds) { return {Wait{Wait::Kind::FixedSteps, seconds, {}, {}}}; }
/// Waits this many seconds of real time (runs on while paused).
inline detail::WaitAwaiter waitRealSeconds(double seconds) { return {Wait{Wait::Kind::RealSeconds, seconds, {}, {}}}; }
/// Resumes in the next frame.
inline detail::WaitAwaiter nextFrame() { return {Wait{Wait::Kind::NextFrame, 0, {}, {}}}; }
/// Resumes in the first frame in which `condition` holds (checked once per frame).
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
  return {Wait{Wait::Kind::Until, 0, std::move(condition), {}}};
}

/// Identifies a started sequence so it can be stopped; 0 is none.
using SequenceId = unsigned long long;

}  // namespace th
