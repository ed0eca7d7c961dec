#pragma once
// Carried by every hair style of the soul template: the flat picture of that style for the card photo.
#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"

class HairContainer : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  sg::SpriteRef hair;
};
