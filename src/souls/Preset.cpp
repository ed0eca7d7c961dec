/*
 * Hands out garments from five candidate lists and destroys what is left. Both GetStuff forms turn
 * the slot into its list, check it and pass an index to `take`, which removes the entry it
 * returns. DestroySelf must therefore come after the last garment has been taken.
 */
#include "souls/Preset.h"

#include <stdexcept>
#include <string>

#include "platform/core/Random.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "rules/GameError.h"

const sg::ComponentType& Preset::staticType() {
  static const auto type = sg::ComponentType::of<Preset>("Preset", [](sg::Fields<Preset>& f) {
    f.field("hairs", &Preset::hairs);
    f.field("shirts", &Preset::shirts);
    f.field("pants", &Preset::pants);
    f.field("boots", &Preset::boots);
    f.field("jackets", &Preset::jackets);
  });
  return type;
}

Preset::List& Preset::listOf(Properties properties) {
  switch (properties) {
    case Properties::shirt:
      return shirts;
    case Properties::pants:
      return pants;
    case Properties::boots:
      return boots;
    case Properties::jackets:
      return jackets;
    default:
      // Hair is served here, along with any value that has no case of its own.
      return hairs;
  }
}

sg::GameObject* Preset::take(List& list, int index) {
  // Neither this access nor the erase checks the index, so callers must have done so.
  sg::GameObject* picked = list[size_t(index)].get();
  // Later entries move down by one: after index 1 is taken from three candidates, index 1 names
  // the former third.
  list.erase(list.begin() + index);
  // A listed candidate that does not resolve is a fault of the template; name it rather than hand
  // assembly a null garment.
  if (!picked) throw GameError("Preset on '" + gameObject().path() + "' lists a garment that does not exist");
  return picked;
}

sg::GameObject* Preset::GetStuff(Properties properties) {
  List& list = listOf(properties);
  // The draw comes first even for an empty list, so the generator advances the same way either way.
  const int index = sg::Random::range(0, int(list.size()));
  if (list.empty()) throw GameError("count it " + std::to_string(list.size()));
  return take(list, index);
}

sg::GameObject* Preset::GetStuff(Properties properties, int id) {
  List& list = listOf(properties);
  // Checked first, so an empty list reports its count whatever the index, even a negative one.
  if (list.empty()) throw GameError("Count it " + std::to_string(list.size()));
  if (id >= int(list.size())) throw GameError("Id is out of range");
  if (id < 0) throw std::out_of_range("garment index " + std::to_string(id) + " is negative");
  return take(list, id);
}

void Preset::DestroySelf() {
  // The candidates live outside this object's tree, so destroying the object alone would leave
  // them in the scene.
  DestroyLists({&hairs, &shirts, &pants, &boots, &jackets});
  sg::destroy(&gameObject());
}

void Preset::DestroyList(List& list) {
  for (const auto& candidate : list) sg::destroy(candidate.get());
  list.clear();
}

void Preset::DestroyLists(std::vector<List*> lists) {
  for (List* list : lists) DestroyList(*list);
}
