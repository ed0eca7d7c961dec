/*
 * Passes its own object's enabling and disabling on to the `binded` object through Show, which
 * does nothing while that handle is empty.
 */
#include "economy/GodBinded.h"

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

const sg::ComponentType& GodBinded::staticType() {
  static const auto type = sg::ComponentType::of<GodBinded>(
      "GodBinded", [](sg::Fields<GodBinded>& f) { f.field("binded", &GodBinded::binded); });
  return type;
}

void GodBinded::onEnabled() { Show(true); }

void GodBinded::onDisabled() { Show(false); }

void GodBinded::Show(bool shown) {
  if (sg::GameObject* other = binded.get()) other->setActive(shown);
}
