#pragma once
// The flat parts of a soul's face: the picture renderers of its eyes and of its mouth.
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/PictureRenderer.h"

class Face : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  sg::Handle<sg::PictureRenderer> eyes;
  sg::Handle<sg::PictureRenderer> mounth;
};
