#pragma once
// Timed routines: C++20 coroutines that a component starts and the world steps once per frame, after
// every onFrame. A routine suspends with
//   co_await sg::waitSeconds(s);  // resumes in the first frame whose time is at least now + s
//   co_await sg::nextFrame();     // resumes next frame
// Example:
//   sg::Routine Blink() { for (;;) { close(); co_await sg::waitSeconds(0.1f); open(); co_await ... } }
//   startRoutine(Blink());
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace sg {

using RoutineId = uint64_t;  // 0: none

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Wait {
    enum class Kind { None, Seconds, Frame } kind = Kind::None;
    double seconds = 0.0;
  };

  struct promise_type {
    Wait wait;
    std::exception_ptr failure;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // The scheduler takes the coroutine over.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

struct WaitAwaiter {
  Routine::Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};

inline WaitAwaiter waitSeconds(double seconds) { return {{Routine::Wait::Kind::Seconds, seconds}}; }
inline WaitAwaiter nextFrame() { return {{Routine::Wait::Kind::Frame, 0.0}}; }

}  // namespace sg
