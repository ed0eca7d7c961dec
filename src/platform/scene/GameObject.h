#pragma once
// A scene object: a name, a tag, an active flag, a place in the hierarchy, a transform and components.
// The world owns every object; an object owns its components. Hold other objects through Handle<>.
//
// Transform: local position, rotation (quaternion) and scale relative to the parent. An object's forward
// is its local +z, its up local +y. World values are derived on demand from the parent chain.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Id.h"

namespace sg {

class Component;
class ComponentType;
class World;

namespace detail {
// `c` as a T, or nullptr (Component.h).
template <class T>
inline T* componentAs(Component* c);
}  // namespace detail

class GameObject {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Id id() const { return id_; }
  int instanceId() const { return instanceId_; }
  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(const std::string& tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activating runs onCreated/onEnabled of the components that become active; deactivating runs
  // onDisabled and ends their routines.
  void setActive(bool active);
  bool destroyRequested() const { return destroyRequested_; }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  // keepWorld: the object stays where it is in the world (its local transform changes).
  void setParent(GameObject* parent, bool keepWorld = true);
  const std::vector<GameObject*>& children() const { return children_; }
  int childCount() const { return int(children_.size()); }
  GameObject* child(int index) const;
  // A descendant by a path of names relative to this object ("Panel/Title"), or nullptr.
  GameObject* find(std::string_view path) const;
  bool isDescendantOf(const GameObject* ancestor) const;
  // Names from the root, joined with '/'. A sibling that repeats an earlier sibling's name gets "[n]"
  // appended (n counting from 1), so every live object has a distinct path.
  std::string path() const;
  // This object's own segment of its path.
  std::string pathName() const;

  // Transform, local.
  const glm::vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }
  const glm::quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalScale(const glm::vec3& s) { localScale_ = s; }
  glm::mat4 localMatrix() const;

  // Transform, world.
  glm::mat4 worldMatrix() const;
  glm::vec3 position() const;
  void setPosition(const glm::vec3& world);
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;  // product of the scales up the chain; exact without shear
  void setRotation(const glm::quat& world);
  glm::vec3 forward() const;
  glm::vec3 up() const;
  glm::vec3 right() const;
  // Turns the object so that its forward points at `target`, its up as close to `worldUp` as possible.
  // Does nothing when the target is at the object's own position.
  void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});
  // Rotates about the object's own axes by Euler angles in degrees (x, then y, then z).
  void rotateSelf(const glm::vec3& eulerDegrees);
  void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }

  // Components.
  template <class T>
  T* addComponent();
  // As addComponent<T>(), with `configure(T&)` setting fields before the component's first callbacks
  // run, as scene data would.
  template <class T, class Configure>
  T* addComponent(Configure&& configure);
  Component* addComponent(std::unique_ptr<Component> component, const ComponentType* type = nullptr);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  // Depth first, this object included; only active objects unless includeInactive.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  // This object or the nearest ancestor that has one.
  template <class T>
  T* getComponentInParent() const;

 private:
  friend class World;
  friend class Template;
  friend class TemplateParser;
  friend class Component;
  void updateActiveInHierarchy(std::vector<GameObject*>& changed);
  bool isPlaced() const { return placed_; }
  // Tag, active flag and local transform of `other`.
  void copyStateFrom(const GameObject& other);
  template <class... T>
  void collectInChildren(bool includeInactive, std::vector<T*>&... out) const;

  World* world_ = nullptr;
  Id id_;
  int instanceId_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true once the world places it in an active hierarchy
  bool destroyRequested_ = false;
  bool keepAcrossLoads_ = false;
  bool placed_ = false;      // linked into the world's hierarchy (roots or under a placed parent)
  bool isTemplate_ = false;  // part of a loaded template: never in the scene, never called back
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
inline T* GameObject::addComponent() {
  return addComponent<T>([](T&) {});
}

template <class T, class Configure>
inline T* GameObject::addComponent(Configure&& configure) {
  const ComponentType* type = nullptr;
  if constexpr (requires { T::staticType(); }) type = &T::staticType();
  auto component = std::make_unique<T>();
  configure(*component);
  return static_cast<T*>(addComponent(std::move(component), type));
}

template <class T>
inline T* GameObject::getComponent() const {
  for (const auto& c : components_)
    if (T* t = detail::componentAs<T>(c.get())) return t;
  return nullptr;
}

template <class T>
inline std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (T* t = detail::componentAs<T>(c.get())) out.push_back(t);
  return out;
}

template <class... T>
inline void GameObject::collectInChildren(bool includeInactive, std::vector<T*>&... out) const {
  if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
  for (const auto& c : components_) {
    auto collect = [&c]<class U>(std::vector<U*>& list) {
      if (U* u = detail::componentAs<U>(c.get())) list.push_back(u);
    };
    (collect(out), ...);
  }
  for (GameObject* child : children_) child->collectInChildren(includeInactive, out...);
}

// Walks without a list: components look each other up every frame, and that must not allocate.
template <class T>
inline T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
  for (const auto& c : components_)
    if (T* t = detail::componentAs<T>(c.get())) return t;
  for (GameObject* child : children_)
    if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
inline std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  collectInChildren(includeInactive, out);
  return out;
}

template <class T>
inline T* GameObject::getComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

}  // namespace sg
