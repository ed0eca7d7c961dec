#pragma once
// The flat parts of a soul's face: the picture renderers of its eyes and of its mouth.
#include "platform/render/PictureRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class Face : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  sg::Handle<sg::PictureRenderer> eyes;
  sg::Handle<sg::PictureRenderer> mounth;
};
