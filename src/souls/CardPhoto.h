#pragma once
// The photograph on the identity card, layered from user-interface images and rebuilt from the soul each
// time the card is filled: silhouette in the skin colour, a darker nose, the shirt as painted, hair and
// eyebrows in the hair colour, the open eyes and the current mouth. It never shows devil eyes: those can
// only be seen on the figure itself.
#include <vector>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Image.h"

class CharacterProperties;

class CardPhoto : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  void SetPhoto(const CharacterProperties& character);

 private:
  std::vector<sg::SpriteRef> siluets;  // by Gender
  std::vector<sg::SpriteRef> noses;    // by Gender
  sg::Handle<sg::Image> siluet;
  sg::Handle<sg::Image> hair;
  sg::Handle<sg::Image> eyes;
  sg::Handle<sg::Image> brows;
  sg::Handle<sg::Image> mounth;
  sg::Handle<sg::Image> nose;
  std::vector<sg::Handle<sg::Image>> shirts;  // by Gender; only the soul's gender's layer shows
};
