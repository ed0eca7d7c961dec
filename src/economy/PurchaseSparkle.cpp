/*
 * Places an interface element over something just bought and plays it out against a countdown.
 * PlayOver and PlayAt both reduce their target to a screen pixel for playAtScreen, which moves the
 * element, starts left_ and plays the sound. From then on onFrame derives scale, turn and opacity
 * from left_ until hide ends the run.
 */
#include "economy/PurchaseSparkle.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "economy/Stuff.h"
#include "economy/StuffHolder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

const sg::ComponentType& PurchaseSparkle::staticType() {
  static const auto type =
      sg::ComponentType::of<PurchaseSparkle>("PurchaseSparkle", [](sg::Fields<PurchaseSparkle>& f) {
        f.field("seconds", &PurchaseSparkle::seconds);
        f.field("lift", &PurchaseSparkle::lift);
        f.observe("shown", [](const PurchaseSparkle& s) { return s.shown(); });
      });
  return type;
}

PurchaseSparkle* PurchaseSparkle::find() { return sg::World::current().findComponent<PurchaseSparkle>(); }

void PurchaseSparkle::onFirstRun() {
  hide();
  const int bought = boughtInShop;
  if (bought < 0) return;
  // Cleared before the item is looked up, so a failed lookup cannot make a later visit try the
  // same index again.
  boughtInShop = -1;
  // The room has set itself up by now (StuffHolder does it when it is created), the new item included.
  StuffHolder* room = StuffHolder::holder.get().get();
  const Stuff* item =
      room && bought < int(room->stuffs.size()) ? room->stuffs[size_t(bought)].get() : nullptr;
  const sg::GameObject* place = item ? item->GetActive() : nullptr;
  if (!place) {
    sg::log::warning("PurchaseSparkle: no item " + std::to_string(bought) + " in the room to sparkle over");
    return;
  }
  PlayAt(place->position() + glm::vec3(0.0f, lift, 0.0f));
}

void PurchaseSparkle::PlayOver(const sg::UiRect& item) {
  sg::World& world = sg::World::current();
  const glm::vec4 r = item.screenRect(world.screenWidth(), world.screenHeight());
  playAtScreen({r.x + r.z / 2.0f, r.y + r.w / 2.0f});
}

void PurchaseSparkle::PlayAt(const glm::vec3& point) {
  sg::World& world = sg::World::current();
  sg::GameObject* cameraObject = world.findWithTag("MainCamera");
  const sg::Camera* camera = cameraObject ? cameraObject->getComponent<sg::Camera>() : nullptr;
  // Tested before projecting, since a point behind the camera has no meaningful screen position.
  if (!camera || !camera->inFront(point)) {
    sg::log::warning("PurchaseSparkle: the main camera does not show the item");
    return;
  }
  playAtScreen(camera->worldToScreen(point, world.screenWidth(), world.screenHeight()));
}

void PurchaseSparkle::playAtScreen(glm::vec2 pixel) {
  sg::UiRect* rect = getComponent<sg::UiRect>();
  if (!rect) return;
  sg::World& world = sg::World::current();
  // Moved by what its centre is off the point, at full size (the pivot is its centre).
  gameObject().setLocalScale(glm::vec3(1.0f));
  // Measured only after the scale is back at 1, because hide leaves the element at scale 0.
  const sg::UiRect::Placement place = rect->placement(world.screenWidth(), world.screenHeight());
  const glm::vec2 centre{place.rect.x + place.rect.z / 2.0f, place.rect.y + place.rect.w / 2.0f};
  // Converts pixels to canvas units: 100 pixels off at 2 pixels per unit moves the element by 50.
  // The guard prevents a division by zero.
  if (place.pixelsPerUnit > 0.0f) rect->anchoredPosition += (pixel - centre) / place.pixelsPerUnit;
  left_ = seconds;
  // Applies the starting scale, turn and opacity at once, so the element is not left at the full
  // size set above; it also takes the current frame's time off left_.
  onFrame();
  if (sg::AudioSource* flourish = getComponent<sg::AudioSource>()) flourish->play();
}

void PurchaseSparkle::onFrame() {
  if (left_ <= 0.0f) return;
  left_ = std::max(0.0f, left_ - sg::Time::deltaTime());
  if (left_ <= 0.0f) {
    hide();
    return;
  }
  // Swells quickly to a little over its size, settles, and fades over its last third, turning slowly.
  const float t = 1.0f - left_ / std::max(seconds, 1e-3f);
  // With t running from 0 to 1, the scale starts at 0.4, reaches 1.1 at t = 0.25 (0.4 + 2.8 *
  // 0.25), is back to 1.0 at t = 0.5 and stays there.
  const float swell = t < 0.25f ? 0.4f + 2.8f * t : 1.1f - 0.1f * std::min(1.0f, (t - 0.25f) * 4.0f);
  gameObject().setLocalScale(glm::vec3(swell, swell, 1.0f));
  gameObject().setLocalRotation(glm::angleAxis(glm::radians(-40.0f * t), glm::vec3(0.0f, 0.0f, 1.0f)));
  // The cap keeps the image opaque until t = 2/3; at t = 0.9 the alpha is 0.3.
  if (sg::Image* image = getComponent<sg::Image>()) image->color.a = std::min(1.0f, 3.0f * (1.0f - t));
}

void PurchaseSparkle::hide() {
  // Zero is the idle state: onFrame returns early on it and shown() reports false.
  left_ = 0.0f;
  gameObject().setLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
}
