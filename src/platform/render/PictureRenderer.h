#pragma once
// A picture standing in the 3D scene: a quad of `size` world units in its object's xy plane.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"

namespace sg {

class PictureRenderer : public Component {
 public:
  static const ComponentType& staticType();

  SpriteRef sprite;
  glm::vec4 color{1.0f};  // tint; alpha is opacity
  glm::vec2 size{1.0f};
  bool backdrop = false;  // as MeshRenderer::backdrop
};

}  // namespace sg
