/*
 * Switches item objects by wardrobe category and keeps the visible object, the static `properties`
 * array and the preference store in step. The first run and the SetProperty event both end in the
 * two-argument SetOnProperty, which raises StuffUpdated last so that listeners read the new value.
 */
#include "economy/GodHandler.h"

#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"

const sg::ComponentType& GodHandler::staticType() {
  static const auto type = sg::ComponentType::of<GodHandler>("GodHandler", [](sg::Fields<GodHandler>& f) {
    f.field("glasses", &GodHandler::glasses);
    f.field("beards", &GodHandler::beards);
    f.field("cloths", &GodHandler::cloths);
    f.field("hairs", &GodHandler::hairs);
    f.observe("properties", [](const GodHandler&) {
      const auto& worn = properties.get();
      return std::vector<int>(worn.begin(), worn.end());
    });
  });
  return type;
}

void GodHandler::onFirstRun() {
  // The order fixes the category numbers: 0 glasses, 1 beards, 2 cloths, 3 hairs. The list must be
  // filled before the calls below, since with an empty one SetOnProperty rejects every index.
  propertyList = {&glasses, &beards, &cloths, &hairs};
  properties = std::array<int, CATEGORY_COUNT>{};
  DisableProperties();
  SetProperty.add(this, &GodHandler::SetOnProperty);
  AutoSet();
}

// StuffUpdated is raised once per category, so during the first run the later categories still
// read 0.
void GodHandler::AutoSet() {
  for (int index = 0; index < CATEGORY_COUNT; ++index) SetOnProperty(index);
}

void GodHandler::DisableProperties() {
  for (auto* category : propertyList)
    for (auto& item : *category)
      if (sg::GameObject* object = item.get()) object->setActive(false);
}

void GodHandler::SetOnProperty(int index) { SetOnProperty(index, sg::Prefs::getInt(KeyOf(index))); }

void GodHandler::SetOnProperty(int index, int propertyID) {
  if (index < 0 || index >= int(propertyList.size())) {
    sg::log::warning("GodHandler: no wardrobe category " + std::to_string(index));
    return;
  }
  auto& items = *propertyList[size_t(index)];
  if (propertyID < 0 || propertyID >= int(items.size())) {
    sg::log::warning("GodHandler: category " + std::to_string(index) + " has no item " +
                     std::to_string(propertyID) + "; wearing item 0");
    propertyID = 0;
  }
  for (auto& item : items)
    if (sg::GameObject* object = item.get()) object->setActive(false);
  // An empty category shows nothing, yet item 0 is still stored for it.
  if (!items.empty()) {
    if (sg::GameObject* worn = items[size_t(propertyID)].get()) worn->setActive(true);
  }
  properties.get()[size_t(index)] = propertyID;
  sg::Prefs::setInt(KeyOf(index), propertyID);
  sg::Prefs::save();
  StuffUpdated.raise();
}
