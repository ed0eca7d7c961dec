/*
 * Registers the hair picture as a named field of the component type, built once.
 */
#include "souls/HairContainer.h"

#include "platform/scene/Fields.h"

const sg::ComponentType& HairContainer::staticType() {
  static const auto type = sg::ComponentType::of<HairContainer>(
      "HairContainer", [](sg::Fields<HairContainer>& f) { f.field("hair", &HairContainer::hair); });
  return type;
}
