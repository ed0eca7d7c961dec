#pragma once
// Events with plain callbacks, run synchronously in subscription order.
//
//   static sg::Event<int> swipeDir;
//   swipeDir.add(this, &CharacterTurn::moveOut);     // owned by the component `this`
//   swipeDir.remove(this, &CharacterTurn::moveOut);  // removes the latest identical subscription
//   swipeDir.raise(-1);
//   auto token = swipeDir.addCallback([](int d) { ... }, owner);  // any callable; remove(token)
//
// A subscription whose owner is a component is dropped when that component is destroyed, so no
// callback ever reaches a destroyed component. Subscribing or unsubscribing during a dispatch is safe:
// the dispatch runs over the subscriptions as they were when it began, skipping any removed meanwhile.
// An exception from a handler is logged and the remaining handlers still run.
// Every event registers itself so that StaticState::resetAll() and component destruction reach it.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Handle.h"
#include "platform/core/Id.h"

namespace sg {

class Component;

class EventBase {
 public:
  EventBase();
  virtual ~EventBase();
  EventBase(const EventBase&) = delete;
  EventBase& operator=(const EventBase&) = delete;

  virtual void clear() = 0;
  virtual void dropOwner(Id owner) = 0;
  // Drops the subscriptions of `owner` from every event (the world calls it when a component goes).
  static void dropOwnerEverywhere(Id owner);
  static void clearAll();

 protected:
  // Marks `owner` as holding subscriptions: only such components are dropped from every event when they
  // go, since a scene switch destroys hundreds of components and most subscribe to nothing.
  static void noteOwner(const Component* owner);
  static bool ownerGone(Id owner);
  static void reportFailure(const char* what);
};

// Identifies a subscription for removal: the target object and the function, compared by value.
struct SubscriptionKey {
  const void* target = nullptr;
  std::array<unsigned char, 16> function{};
  uint64_t token = 0;  // for callables that have no comparable identity
  bool operator==(const SubscriptionKey&) const = default;
};

template <class... Args>
class Event final : public EventBase {
 public:
  using Callback = std::function<void(Args...)>;

  template <class C>
  void add(C* target, void (C::*method)(Args...)) {
    if constexpr (std::is_base_of_v<Component, C>) noteOwner(target);
    add(keyOf(target, method), ownerIdOf(target), [target, method](Args... a) { (target->*method)(a...); });
  }
  template <class C>
  void remove(C* target, void (C::*method)(Args...)) {
    remove(keyOf(target, method));
  }
  void add(void (*function)(Args...)) { add(keyOf(nullptr, function), Id{}, function); }
  void remove(void (*function)(Args...)) { remove(keyOf(nullptr, function)); }
  // Any callable; returns a token for removal. With an owner, it goes when the owner is destroyed.
  uint64_t addCallback(Callback callback, const Component* owner = nullptr) {
    SubscriptionKey key;
    key.token = ++nextToken_;
    if (owner) noteOwner(owner);
    add(key, owner ? detail::idOf(owner) : Id{}, std::move(callback));
    return key.token;
  }
  void remove(uint64_t token) {
    SubscriptionKey key;
    key.token = token;
    remove(key);
  }

  void raise(Args... args) {
    if (subs_.empty()) return;
    const auto snapshot = subs_;
    for (const auto& sub : snapshot) {
      if (sub->removed || ownerGone(sub->owner)) continue;
      try {
        sub->callback(args...);
      } catch (const std::exception& e) {
        reportFailure(e.what());
      } catch (...) {
        reportFailure("unknown exception");
      }
    }
  }
  void operator()(Args... args) { raise(args...); }

  bool empty() const { return subs_.empty(); }
  size_t size() const { return subs_.size(); }
  void clear() override {
    for (auto& s : subs_) s->removed = true;
    subs_.clear();
  }
  void dropOwner(Id owner) override {
    std::erase_if(subs_, [owner](const auto& s) {
      if (s->owner != owner) return false;
      s->removed = true;
      return true;
    });
  }

 private:
  struct Subscription {
    SubscriptionKey key;
    Id owner;
    Callback callback;
    bool removed = false;
  };

  template <class C>
  static Id ownerIdOf(C* target) {
    if constexpr (std::is_base_of_v<Component, C>) {
      return target ? detail::idOf(static_cast<const Component*>(target)) : Id{};
    } else {
      return Id{};
    }
  }
  template <class F>
  static SubscriptionKey keyOf(const void* target, F function) {
    static_assert(sizeof(F) <= sizeof(SubscriptionKey::function));
    SubscriptionKey key;
    key.target = target;
    std::memcpy(key.function.data(), &function, sizeof(F));
    return key;
  }
  void add(const SubscriptionKey& key, Id owner, Callback callback) {
    subs_.push_back(std::make_shared<Subscription>(Subscription{key, owner, std::move(callback)}));
  }
  void remove(const SubscriptionKey& key) {
    for (auto it = subs_.rbegin(); it != subs_.rend(); ++it) {
      if ((*it)->key == key) {
        (*it)->removed = true;
        subs_.erase(std::next(it).base());
        return;
      }
    }
  }

  std::vector<std::shared_ptr<Subscription>> subs_;
  inline static uint64_t nextToken_ = 0;
};

}  // namespace sg
