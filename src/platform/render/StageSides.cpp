/*
 * Registers the side art component, so that scene data can set its sprite and its plain colour.
 */
#include "StageSides.h"

#include "platform/scene/Fields.h"

namespace sg {

const ComponentType& StageSides::staticType() {
  static const auto type = ComponentType::of<StageSides>("StageSides", [](Fields<StageSides>& f) {
    f.field("sprite", &StageSides::sprite);
    f.field("color", &StageSides::color);
  });
  return type;
}

}  // namespace sg
