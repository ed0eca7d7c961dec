#pragma once
// A component gives a scene object one behaviour. The world calls its callbacks in this order:
//
//   onCreated    once: when its object is created active, or the first time the object becomes active in
//                the hierarchy if it starts inactive. It runs even when the component itself is disabled.
//   onEnabled    after onCreated, and every time the component becomes enabled while its object is active
//                in the hierarchy (setEnabled(true), or the object or an ancestor activated).
//   onFirstRun   once, just before the first onFrame, at the start of the next frame's update. For a scene
//                load or a template instantiation, every onCreated/onEnabled of that load has run first.
//                A component that is disabled before its first run keeps it pending until enabled again;
//                one whose destruction (or its object's or an ancestor's) was requested never first runs.
//   onFrame      every frame while enabled and active in the hierarchy, after every pending onFirstRun.
//   onDisabled   whenever it stops being enabled-and-active after an onEnabled, including just before
//                onDestroyed.
//   onDestroyed  once, in the end-of-frame flush after destroy() was requested for it or its object, but
//                only if onCreated ran.
//
// Within one load, objects are visited parent first, then children in order; on each object the
// components in order, each getting onCreated and then, if enabled, onEnabled before the next component.
// A frame: input -> main-thread tasks -> pending onFirstRun -> button clicks -> onFrame over every
// component (in creation order) -> routines -> destroy flush -> scene switch (World.h has the details). An
// exception that escapes a callback, a routine step or an event handler is caught by the world and logged;
// the frame goes on and what was done before the failure stays.
//
// Fields that scene data may set are declared once, in a static `declare(sg::Fields<T>&)`: the same list
// serves loading, instantiation and the state dump. Defaults are the member initialisers.
//
// A component is found by type (GameObject::getComponent<T> and the like, as<T>) through its type's id:
// the ComponentType that its class declares in staticType(), and the types that one inherits. A class
// that declares no type of its own (a test's ad-hoc component, a class deriving from a declared one
// without a staticType() of its own) is found by dynamic_cast, as is a search for such a class.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "ComponentType.h"
#include "Handle.h"
#include "platform/core/Id.h"
#include "platform/core/Routine.h"

namespace sg {

class Component;
class GameObject;
class ComponentType;
class World;

namespace detail {
template <class T>
inline T* componentAs(Component* c);
}  // namespace detail

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *object_; }
  Id id() const { return id_; }
  // A number unique among live objects and components for this run; never reused.
  int instanceId() const { return instanceId_; }
  // Null for a component type that was never declared (ad-hoc test components).
  const ComponentType* typeInfo() const { return type_; }
  std::string_view typeName() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool destroyRequested() const { return destroyRequested_; }

  // Routines belong to their component: they end when it is destroyed or its object is deactivated.
  // The routine's first step runs inside this call. Starting one on an inactive object does nothing
  // (and logs a warning), as the routine would be ended at once.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId routine);
  void stopAllRoutines();

  template <class T>
  T* getComponent() const;

  // This component as a T (its class or a base of it), or nullptr.
  template <class T>
  T* as();
  template <class T>
  const T* as() const;

  // A new component of the same type with the same declared fields and enabled flag, not attached to
  // anything and not yet created: what an instance of a template starts from.
  std::unique_ptr<Component> clone() const;

 protected:
  virtual void onCreated() {}
  virtual void onEnabled() {}
  virtual void onFirstRun() {}
  virtual void onFrame() {}
  virtual void onDisabled() {}
  virtual void onDestroyed() {}

 private:
  friend class World;
  friend class GameObject;
  friend class Template;
  friend class TemplateParser;
  friend class EventBase;
  template <class T>
  friend T* detail::componentAs(Component* c);
  void setType(const ComponentType* type);
  GameObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  // type_ when this component's class declared it, which makes as<T> a walk up its inherited types.
  const ComponentType* exactType_ = nullptr;
  Id id_;
  int instanceId_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool enabledNotified_ = false;
  bool firstRunDone_ = false;
  bool firstRunQueued_ = false;
  bool destroyRequested_ = false;
  bool subscribes_ = false;  // has owned an event subscription
};

}  // namespace sg

#include "GameObject.h"

template <class T>
inline T* sg::Component::getComponent() const {
  return object_->getComponent<T>();
}

namespace sg::detail {
// The type class T declared for itself, or nullptr when it declares none of its own.
template <class T>
inline const ComponentType* declaredTypeOf() {
  if constexpr (requires { T::staticType(); }) {
    static const ComponentType* const own =
        T::staticType().template declaredBy<T>() ? &T::staticType() : nullptr;
    return own;
  } else {
    return nullptr;
  }
}
}  // namespace sg::detail

template <class T>
inline T* sg::detail::componentAs(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    const ComponentType* wanted = declaredTypeOf<T>();
    if (wanted && c->exactType_) {
      const ComponentType* type = c->exactType_;
      const bool is = type == wanted || (type->base() && type->isOrDerivesFrom(*wanted));
      return is ? static_cast<T*>(c) : nullptr;
    }
    return dynamic_cast<T*>(c);
  }
}

template <class T>
inline T* sg::Component::as() {
  return detail::componentAs<T>(this);
}

template <class T>
inline const T* sg::Component::as() const {
  return detail::componentAs<T>(const_cast<Component*>(this));
}
