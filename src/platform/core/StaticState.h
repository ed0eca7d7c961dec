#pragma once
// Static state of one run of the game (registries, events, counters, flags) registers a reset here, so a
// test or a fresh run can start from the state the game has at launch, whatever ran before.
#include <functional>
#include <utility>

namespace sg {

class StaticState {
 public:
  using ResetFn = std::function<void()>;

  // Adds a reset; returns a token for removal. Resets run in registration order.
  static int add(ResetFn fn);
  static void remove(int token);
  // Puts every registered piece of static state back to its launch value.
  static void resetAll();
};

// A static value that goes back to its initial value on StaticState::resetAll().
template <class T>
class Resettable {
 public:
  explicit Resettable(T initial = T{}) : initial_(initial), value_(initial) {
    token_ = StaticState::add([this] { value_ = initial_; });
  }
  ~Resettable() { StaticState::remove(token_); }
  Resettable(const Resettable&) = delete;
  Resettable& operator=(const Resettable&) = delete;

  Resettable& operator=(T v) {
    value_ = std::move(v);
    return *this;
  }
  operator const T&() const { return value_; }
  T& get() { return value_; }
  const T& get() const { return value_; }
  T* operator->() { return &value_; }

 private:
  T initial_;
  T value_;
  int token_ = 0;
};

}  // namespace sg
