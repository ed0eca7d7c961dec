/*
 * Registers the image's sprite, colour and press-catching flag under their scene data names, once,
 * on first use.
 */
#include "Image.h"

#include "platform/scene/Fields.h"

namespace sg {

const ComponentType& Image::staticType() {
  static const auto type = ComponentType::of<Image>("Image", [](Fields<Image>& f) {
    f.field("sprite", &Image::sprite);
    f.field("color", &Image::color);
    f.field("raycastTarget", &Image::raycastTarget);
  });
  return type;
}

}  // namespace sg
