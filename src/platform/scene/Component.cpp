/*
 * Carries out the parts of a component that need its type or its world. The type drives naming and
 * cloning, while enabling and routines go through the owning object to the world and cope with a
 * component that is not attached yet.
 */
#include "Component.h"

#include <typeinfo>

#include "ComponentType.h"
#include "RoutineScheduler.h"
#include "World.h"
#include "platform/core/Log.h"

namespace sg {

std::string_view Component::typeName() const {
  if (type_) return type_->name();
  return typeid(*this).name();
}

void Component::setType(const ComponentType* type) {
  type_ = type;
  // Stays null for a class that only shares a base's type, which sends componentAs to
  // dynamic_cast.
  exactType_ = type && type->declares(*this) ? type : nullptr;
}

std::unique_ptr<Component> Component::clone() const {
  // Needs a type set beforehand. The copy gets no object or id.
  auto copy = type_->make();
  copy->setType(type_);
  copy->enabled_ = enabled_;
  for (const FieldInfo& f : type_->fields())
    if (f.copy) f.copy(*this, *copy);
  return copy;
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_ && object_->world_) object_->world_->refresh(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

RoutineId Component::startRoutine(Routine routine) {
  if (!object_ || !object_->world_ || !object_->activeInHierarchy()) {
    log::warning("routine not started: '" + (object_ ? object_->path() : std::string("?")) + "' is inactive");
    // 0 stands for no routine, and stopRoutine ignores it.
    return 0;
  }
  return object_->world_->routines().start(id_, std::move(routine));
}

void Component::stopRoutine(RoutineId routine) {
  if (object_ && object_->world_ && routine) object_->world_->routines().stop(routine);
}

void Component::stopAllRoutines() {
  if (object_ && object_->world_) object_->world_->routines().stopOwnedBy(id_);
}

}  // namespace sg
