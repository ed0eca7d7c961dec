#pragma once
// A picture (or a plain colour when it has no sprite) filling its UiRect. Disabling it hides it.
// While shown and `raycastTarget`, it catches presses: a button beneath it cannot be clicked through it.
#include <glm/vec4.hpp>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"

namespace sg {

class Image : public Component {
 public:
  static const ComponentType& staticType();

  SpriteRef sprite;
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
};

}  // namespace sg
