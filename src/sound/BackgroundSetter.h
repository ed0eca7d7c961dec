#pragma once
// Picks the background picture for the screen's size once, when it first runs: `upper` on screens whose
// longer side is at least resolutionMax pixels, `lower` on smaller ones. It then removes itself; the
// image on its object keeps the picture.
#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"

class BackgroundSetter : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  int resolutionMax = 0;

 protected:
  void onFirstRun() override;

 private:
  sg::SpriteRef upper;
  sg::SpriteRef lower;
};
