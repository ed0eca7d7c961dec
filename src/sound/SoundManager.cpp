/*
 * Uses the static created flag to let one saved audio object outlive scene loads while later
 * copies destroy themselves, and clears the flag when a destroying instance removes them.
 */
#include "SoundManager.h"

#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

const sg::ComponentType& SoundManager::staticType() {
  static const auto type =
      sg::ComponentType::of<SoundManager>("SoundManager", [](sg::Fields<SoundManager>& f) {
        f.field("save", &SoundManager::save);
        f.field("destroy", &SoundManager::destroy);
      });
  return type;
}

void SoundManager::onFirstRun() {
  sg::World& world = sg::World::current();
  if (save) {
    if (created) {
      world.destroy(&gameObject());  // a surviving copy plays already
    } else {
      SoundManager* first = world.findComponent<SoundManager>();
      world.keepAcrossLoads(&(first ? first : this)->gameObject());
      created = true;
    }
  }
  // Runs after the save branch, so an instance with both flags set also removes the object just
  // kept.
  if (destroy) {
    for (SoundManager* m : world.findComponents<SoundManager>()) world.destroy(&m->gameObject());
    created = false;
  }
}
