/*
 * Listens to GodHandler::StuffUpdated and, when the clothes category wears the posed item, moves
 * its own object to the position of `newPose` and removes itself.
 */
#include "economy/GodPositioner.h"

#include "economy/GodHandler.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

const sg::ComponentType& GodPositioner::staticType() {
  static const auto type = sg::ComponentType::of<GodPositioner>(
      "GodPositioner", [](sg::Fields<GodPositioner>& f) { f.field("newPose", &GodPositioner::newPose); });
  return type;
}

// Subscribed at creation because GodHandler already raises the event in its first run, while
// putting on the stored items.
void GodPositioner::onCreated() { GodHandler::StuffUpdated.add(this, &GodPositioner::OnStuffUpdated); }

void GodPositioner::OnStuffUpdated() {
  // The removal takes effect at the end of the frame; until then, move only once.
  if (destroyRequested() || GodHandler::properties.get()[CLOTHES] != POSED_CLOTHES_ITEM) return;
  sg::GameObject* pose = newPose.get();
  if (!pose) {
    sg::log::warning("GodPositioner: no newPose to move to");
    return;
  }
  gameObject().setPosition(pose->position());
  sg::log::info("Setted new pose");
  sg::destroy(this);
}
