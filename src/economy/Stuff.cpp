/*
 * Swaps a decoration item's look by hiding all its variants and then activating the chosen one.
 */
#include "economy/Stuff.h"

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

const sg::ComponentType& Stuff::staticType() {
  static const auto type = sg::ComponentType::of<Stuff>("Stuff", [](sg::Fields<Stuff>& f) {
    f.field("variants", &Stuff::variants);
    f.field("cost", &Stuff::cost, sg::kNotNegative);
  });
  return type;
}

bool Stuff::SetVariant(int index) {
  // Comes before the index check, so an index of -1, or one whose handle is empty, leaves the item
  // with nothing shown.
  Disable();
  if (index < 0 || index >= int(variants.size())) return false;
  sg::GameObject* shown = variants[size_t(index)].get();
  if (!shown) return false;
  shown->setActive(true);
  return true;
}

void Stuff::Disable() {
  for (const auto& v : variants)
    if (v) v->setActive(false);
}

sg::GameObject* Stuff::GetActive() const { return variants.empty() ? nullptr : variants.front().get(); }
