/*
 * Registers the side art's type and fields once, on first use; the draw list builder copies their
 * values into the frame's SideArt.
 */
#include "StageSides.h"

#include "platform/scene/Fields.h"

namespace sg {

const ComponentType& StageSides::staticType() {
  static const auto type = ComponentType::of<StageSides>("StageSides", [](Fields<StageSides>& f) {
    f.field("sprite", &StageSides::sprite);
    f.field("rightSprite", &StageSides::rightSprite);
    f.field("color", &StageSides::color);
    f.field("width", &StageSides::width);
  });
  return type;
}

}  // namespace sg
