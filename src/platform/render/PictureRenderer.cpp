/*
 * Registers the picture renderer's type once, on first use, with its four scene-data fields; the
 * draw list builder reads their values for each frame.
 */
#include "PictureRenderer.h"

#include "platform/scene/Fields.h"

namespace sg {

const ComponentType& PictureRenderer::staticType() {
  static const auto type =
      ComponentType::of<PictureRenderer>("PictureRenderer", [](Fields<PictureRenderer>& f) {
        f.field("sprite", &PictureRenderer::sprite);
        f.field("color", &PictureRenderer::color);
        f.field("size", &PictureRenderer::size);
        f.field("backdrop", &PictureRenderer::backdrop);
      });
  return type;
}

}  // namespace sg
