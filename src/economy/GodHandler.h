#pragma once
// Dresses God: holds his item objects per wardrobe category (glasses, beards, clothes, hair), shows
// exactly one per category, puts on the stored items when it first runs and puts on whatever an item
// button asks for through SetProperty, storing and saving the choice.
#include <array>
#include <string>
#include <vector>

#include "platform/core/StaticState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Handle.h"

class GodHandler : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  static constexpr int CATEGORY_COUNT = 4;
  static constexpr const char* PROPERTY_KEY = "Prop";

  // The item worn in each category, by category index.
  static inline sg::Resettable<std::array<int, CATEGORY_COUNT>> properties{};
  // (category, item): put that item on. Raised by the item buttons.
  static inline sg::Event<int, int> SetProperty;
  // Raised after an item has been put on.
  static inline sg::Event<> StuffUpdated;

  std::vector<sg::Handle<sg::GameObject>> glasses;
  std::vector<sg::Handle<sg::GameObject>> beards;
  std::vector<sg::Handle<sg::GameObject>> cloths;
  std::vector<sg::Handle<sg::GameObject>> hairs;
  // The four arrays in category order, built on the first run.
  std::vector<std::vector<sg::Handle<sg::GameObject>>*> propertyList;

  // "Prop" + category: the worn item. "Prop" + category + item: that item is bought.
  static std::string KeyOf(int category) { return PROPERTY_KEY + std::to_string(category); }
  static std::string KeyOf(int category, int item) { return KeyOf(category) + std::to_string(item); }

  // Puts on the item stored for category `index` (item 0 when nothing is stored).
  void SetOnProperty(int index);
  // Puts on item `propertyID` of category `index`, stores it and saves the store. An item the category
  // does not have (a damaged store, or a button that names a missing item) is never used as an index:
  // the plain item 0 is put on and stored instead, with a warning.
  void SetOnProperty(int index, int propertyID);
  void AutoSet();
  void DisableProperties();

 protected:
  void onFirstRun() override;
};
