#pragma once
// The answer to a purchase: a short flourish and a sparkle over what was bought, which swells, turns a
// little and fades within `seconds`. It sits on an element of the scene's canvas with an Image (the
// sparkle, hidden at scale 0 in between) and an AudioSource (the flourish, which follows the effects
// switch through a MusicMaster beside it).
//
// The wardrobe plays it over the button of the item bought. The shop opens the home scene the moment
// something is bought, so it leaves the item's index in `boughtInShop`, and the room's sparkle plays
// over that item when the scene first runs.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/StaticState.h"
#include "platform/scene/Component.h"

namespace sg {
class UiRect;
}

class PurchaseSparkle : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  // The room's item bought in the shop, to be shown with the flourish; -1 when there is none.
  static inline sg::Resettable<int> boughtInShop{-1};

  float seconds = 0.9f;  // how long the sparkle shows
  float lift = 0.35f;    // world units above a room item's foot where the sparkle shows

  // Over an element of the interface: a wardrobe item's button.
  void PlayOver(const sg::UiRect& item);
  // Over a point of the 3D scene, where the main camera shows it: a new item of the room.
  void PlayAt(const glm::vec3& point);
  bool shown() const { return left_ > 0.0f; }

  // The one of the current scene, if it has one.
  static PurchaseSparkle* find();

 protected:
  void onFirstRun() override;
  void onFrame() override;

 private:
  void playAtScreen(glm::vec2 pixel);
  void hide();

  float left_ = 0.0f;  // seconds the sparkle still shows
};
