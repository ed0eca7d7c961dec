#pragma once
// On a shirt of the soul template: the variant of this shirt worn under a jacket (`replaceable`), which
// lies outside the shirt's own tree and starts hidden. Soul assembly swaps the shirt for it when the
// soul wears a jacket.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

class CharacterProperties;

class ReplaceableDress : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  // Shows the variant in this shirt's colour, makes it the soul's shirt and destroys this shirt.
  void SetReplaceable(CharacterProperties& character);

 protected:
  void onFirstRun() override;

 private:
  sg::Handle<sg::GameObject> replaceable;
};
