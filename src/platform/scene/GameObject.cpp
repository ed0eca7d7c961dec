/*
 * Keeps a node's name, links, active flags and local transform consistent. An object that belongs
 * to a world relinks through that world and reports active changes to it; one without a world
 * edits the parent and child pointers directly. World transforms are not stored: getters walk up
 * the parents on each call, and setters convert the world value back into the parent's space.
 */
#include "GameObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "Component.h"
#include "World.h"

namespace sg {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
  name_ = std::move(name);
  // Paths that named this object, or a sibling of the same name, may name another one now.
  if (world_) ++world_->hierarchyVersion_;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Without a world only the object's own flag is recorded, and nothing is reported.
  if (!world_) return;
  std::vector<GameObject*> changed;
  updateActiveInHierarchy(changed);
  world_->activeChanged(changed);
}

// Recomputes the effective flag from the parent's stored one, so the parent's must already be up
// to date. A root has no parent and counts as active only once placed. Objects whose flag flipped
// are appended to changed, parents before their children.
void GameObject::updateActiveInHierarchy(std::vector<GameObject*>& changed) {
  const bool parentActive = parent_ ? parent_->activeInHierarchy_ : isPlaced();
  const bool now = activeSelf_ && parentActive;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    changed.push_back(this);
  }
  for (GameObject* child : children_) child->updateActiveInHierarchy(changed);
}

void GameObject::copyStateFrom(const GameObject& other) {
  tag_ = other.tag_;
  activeSelf_ = other.activeSelf_;
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
}

GameObject* GameObject::child(int index) const {
  return index >= 0 && index < childCount() ? children_[size_t(index)] : nullptr;
}

// Consumes one segment per pass and takes the first child whose pathName() equals it, so
// "Panel/Title[1]" reaches the second Title under Panel. An empty path returns this object, and a
// segment without a match ends the walk with nullptr.
GameObject* GameObject::find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const GameObject* next = nullptr;
    for (GameObject* c : at->children_) {
      if (c->pathName() == name) {
        next = c;
        break;
      }
    }
    at = next;
  }
  return const_cast<GameObject*>(at);
}

bool GameObject::isDescendantOf(const GameObject* ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

// Counts the earlier siblings of the same name: three named Coin become Coin, Coin[1] and Coin[2].
// A parentless object outside a world, or in a template, has no siblings to compare and keeps its
// plain name.
std::string GameObject::pathName() const {
  const std::vector<GameObject*>* siblings = parent_ ? &parent_->children_ : nullptr;
  if (!siblings && world_ && !isTemplate_) siblings = &world_->roots();
  if (!siblings) return name_;
  int repeats = 0;
  for (GameObject* s : *siblings) {
    if (s == this) break;
    if (s->name_ == name_) ++repeats;
  }
  return repeats == 0 ? name_ : name_ + "[" + std::to_string(repeats) + "]";
}

std::string GameObject::path() const {
  std::string out = pathName();
  for (const GameObject* o = parent_; o; o = o->parent_) out = o->pathName() + "/" + out;
  return out;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  // Parenting an object to itself or to its own descendant would form a loop that the parent walks
  // never leave.
  if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(this))) return;
  // Read before relinking, because these getters follow parent_.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  if (world_) {
    world_->unlink(this);
    world_->link(this, parent);
  } else {
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
  }
  if (keepWorld) {
    setPosition(worldPos);
    setRotation(worldRot);
    const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    localScale_ = worldScale / parentScale;
  }
  // The new parent may differ in activity, so the whole subtree is recomputed once the links are
  // in place.
  if (world_) {
    std::vector<GameObject*> changed;
    updateActiveInHierarchy(changed);
    world_->activeChanged(changed);
  }
}

glm::mat4 GameObject::localMatrix() const {
  // A point is scaled first, then rotated, then moved.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 GameObject::worldMatrix() const {
  return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 GameObject::position() const {
  return parent_ ? glm::vec3(parent_->worldMatrix() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void GameObject::setPosition(const glm::vec3& world) {
  localPosition_ = parent_ ? glm::vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat GameObject::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void GameObject::setRotation(const glm::quat& world) {
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

glm::vec3 GameObject::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 GameObject::forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 GameObject::up() const { return rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }
glm::vec3 GameObject::right() const { return rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }

void GameObject::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 dir = target - position();
  // Compares squared length, so targets within about 1e-6 units are ignored rather than
  // normalizing a near-zero vector.
  if (glm::dot(dir, dir) < 1e-12f) return;
  const glm::vec3 f = glm::normalize(dir);
  glm::vec3 r = glm::cross(worldUp, f);
  // Looking straight up or down: any right vector perpendicular to the view will do.
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), f);
  // Reached when both worldUp and the view lie along z, where the previous fallback is zero too.
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), f);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  // The columns are the images of local x, y and z, matching right(), up() and forward().
  setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void GameObject::rotateSelf(const glm::vec3& eulerDegrees) {
  // Multiplying on the right turns about the object's own axes; on the left it would turn about
  // the parent's.
  setLocalRotation(localRotation_ * glm::quat(glm::radians(eulerDegrees)));
}

// Takes ownership; component must not be null. The owner and type are set and the component stored
// before attach, so the world receives it complete.
Component* GameObject::addComponent(std::unique_ptr<Component> component, const ComponentType* type) {
  Component* c = component.get();
  c->object_ = this;
  if (type) c->setType(type);
  components_.push_back(std::move(component));
  if (world_) world_->attach(c);
  return c;
}

}  // namespace sg
