#pragma once
// A reference to a scene object or component that the holder does not own. It reads as empty once its
// target is destroyed (at the end-of-frame flush), and a reused slot never revives it.
//   get()  - the target, or nullptr once destroyed.
//   live() - the target, or nullptr once destroyed *or* requested to be destroyed this frame.
#include <type_traits>

#include "platform/core/Id.h"

namespace sg {

class GameObject;
class Component;

namespace detail {
GameObject* resolveObject(Id id);
Component* resolveComponent(Id id);
bool destroyRequested(const GameObject* object);
bool destroyRequested(const Component* component);
Id idOf(const GameObject* object);
Id idOf(const Component* component);
}  // namespace detail

template <class T>
class Handle {
  static constexpr bool kIsObject = std::is_same_v<T, GameObject>;

 public:
  using Target = T;

  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : id_(target ? detail::idOf(target) : Id{}) {}
  // A handle to a derived component converts to a handle to its base.
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Handle(const Handle<U>& other) : id_(other.id()) {}

  static Handle fromId(Id id) {
    Handle h;
    h.id_ = id;
    return h;
  }

  T* get() const {
    if (id_.null()) return nullptr;
    if constexpr (kIsObject) {
      return detail::resolveObject(id_);
    } else {
      // Ids are only ever made from a T (or from scene data checked against T), so the cast is exact.
      return static_cast<T*>(detail::resolveComponent(id_));
    }
  }
  T* live() const {
    T* target = get();
    return target && !detail::destroyRequested(target) ? target : nullptr;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

  Id id() const { return id_; }
  void reset() { id_ = {}; }
  bool operator==(const Handle& other) const { return id_ == other.id_; }
  bool operator==(const T* target) const { return get() == target; }

 private:
  Id id_;
};

}  // namespace sg
