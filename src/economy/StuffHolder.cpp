/*
 * Rebuilds the room from the preference store and publishes its totals in static fields. onCreated
 * shows the bought variants, counts them and derives the next cost; the static methods then work
 * on those totals and look items up in the room kept in `holder`. TryStuff changes only what is
 * shown, so the counts stay as they were at set-up.
 */
#include "economy/StuffHolder.h"

#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"

const sg::ComponentType& StuffHolder::staticType() {
  static const auto type = sg::ComponentType::of<StuffHolder>(
      "StuffHolder", [](sg::Fields<StuffHolder>& f) { f.field("stuffs", &StuffHolder::stuffs); });
  return type;
}

void StuffHolder::onCreated() {
  holder = sg::Handle<StuffHolder>(this);
  // Static fields outlive a scene, so the count restarts here; otherwise a second visit would add
  // to the first one's.
  currentCost = 0;
  countActive = 0;
  stuffCount = int(stuffs.size());
  for (int i = 0; i < stuffCount; ++i) {
    Stuff* item = stuffs[size_t(i)].get();
    const std::string key = KeyOf(i);
    if (!sg::Prefs::hasKey(key)) {
      if (item) item->Disable();
      continue;
    }
    // The key's presence is the purchase; a variant index that does not fit the item (a damaged store)
    // is never used: the item stays bought but shows nothing.
    const int variant = sg::Prefs::getInt(key);
    if (!item || !item->SetVariant(variant))
      sg::log::warning("StuffHolder: \"" + key + "\" holds variant " + std::to_string(variant) +
                       ", which item " + std::to_string(i) + " does not have; showing no variant");
    countActive = countActive + 1;
  }
  // With keys for items 0 and 1 of five, countActive is 2 and item 2 supplies the cost. This
  // relies on purchases being stored in list order, without gaps.
  if (countActive < stuffCount) {
    Stuff* next = stuffs[size_t(countActive.get())].get();
    currentCost = next ? next->cost : 0;
  } else {
    currentCost = NOTHING_LEFT_COST;
  }
  UpdatedCount.raise(countActive);
}

Stuff* StuffHolder::ItemAt(int index) {
  // The first get() reaches into the Resettable, the second resolves the handle.
  StuffHolder* room = holder.get().get();
  if (!room || index < 0 || index >= int(room->stuffs.size())) return nullptr;
  return room->stuffs[size_t(index)].get();
}

void StuffHolder::TryStuff(int type, int id) {
  Stuff* item = ItemAt(type);
  if (!item) {
    sg::log::warning("StuffHolder: no item " + std::to_string(type) + " in the room to preview");
    return;
  }
  if (!item->SetVariant(id))
    sg::log::warning("StuffHolder: item " + std::to_string(type) + " has no variant " + std::to_string(id));
}

// A room without items counts as out too, since 0 >= 0.
bool StuffHolder::IsOut() { return countActive >= stuffCount; }

float StuffHolder::GetPersent() {
  if (stuffCount <= 0) return 0.0f;
  return float(countActive) / float(stuffCount);
}

glm::vec3 StuffHolder::GetPointOfObject() {
  sg::log::info("StuffHolder: countActive " + std::to_string(countActive));
  Stuff* next = IsOut() ? nullptr : ItemAt(countActive);
  sg::GameObject* place = next ? next->GetActive() : nullptr;
  if (!place) {
    sg::log::warning("StuffHolder: no next item to point at");
    return glm::vec3(0.0f);
  }
  return place->position();
}
