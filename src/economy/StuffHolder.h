#pragma once
// God's room: restores every bought decoration item from the preference store when its scene is created
// and publishes, through static fields, how many items are bought, how many there are and what the next
// one costs. Items are bought in list order, so the number bought is also the index of the next item.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "economy/Stuff.h"
#include "platform/core/StaticState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Handle.h"

class StuffHolder : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  // Item n is bought when "Stuff" + n exists; its value is the chosen variant.
  static constexpr const char* KEY_STUFF = "Stuff";
  // currentCost once every item is bought: no balance ever covers it.
  static constexpr int NOTHING_LEFT_COST = 99999999;

  // The room of the scene created last, and what it found.
  static inline sg::Resettable<sg::Handle<StuffHolder>> holder{};
  static inline sg::Resettable<int> countActive{0};
  static inline sg::Resettable<int> stuffCount{0};
  static inline sg::Resettable<int> currentCost{0};
  // Raised with countActive at the end of every room set-up.
  static inline sg::Event<int> UpdatedCount;

  // The items in buying order.
  std::vector<sg::Handle<Stuff>> stuffs;

  static std::string KeyOf(int item) { return KEY_STUFF + std::to_string(item); }

  // Previews variant `id` of item `type` in the current room; nothing is stored.
  static void TryStuff(int type, int id);
  static bool IsOut();
  // Fraction of items bought, 0 to 1 (0 for a room without items).
  static float GetPersent();
  // Where the next item stands (its first variant). The origin, with a warning, when nothing is left.
  static glm::vec3 GetPointOfObject();

 protected:
  // Runs before any component of the scene first runs, so they all see this room's counts.
  void onCreated() override;

 private:
  static Stuff* ItemAt(int index);
};
