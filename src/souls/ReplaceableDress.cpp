#include "souls/ReplaceableDress.h"

#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "souls/CharacterProperties.h"
#include "souls/SoulParts.h"

const sg::ComponentType& ReplaceableDress::staticType() {
  static const auto type = sg::ComponentType::of<ReplaceableDress>(
      "ReplaceableDress",
      [](sg::Fields<ReplaceableDress>& f) { f.field("replaceable", &ReplaceableDress::replaceable); });
  return type;
}

// Hides the variant of a shirt worn without a jacket. A shirt swapped for its variant is only marked
// for destruction until the end of the frame, and a soul made while a scene loads reaches its first run
// before that: such a shirt must leave the variant, which is being worn, alone.
void ReplaceableDress::onFirstRun() {
  if (gameObject().destroyRequested()) return;
  if (sg::GameObject* variant = replaceable.get()) variant->setActive(false);
}

void ReplaceableDress::SetReplaceable(CharacterProperties& character) {
  sg::GameObject& variant =
      soul_parts::required(replaceable, "ReplaceableDress.replaceable on '" + gameObject().path() + "'");
  variant.setActive(true);
  soul_parts::mainRenderer(variant).material.setColor(
      soul_parts::mainRenderer(gameObject()).material.color());
  character.shirt = &variant;
  sg::destroy(&gameObject());
}
