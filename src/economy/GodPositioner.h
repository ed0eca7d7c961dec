#pragma once
// Moves God to another spot the first time clothes item 2 is worn in a scene visit, then removes itself
// so that later choices in the same visit leave him there.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class GodPositioner : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  static constexpr int CLOTHES = 2;
  static constexpr int POSED_CLOTHES_ITEM = 2;

  // Its world position is God's alternative spot.
  sg::Handle<sg::GameObject> newPose;

 protected:
  void onCreated() override;

 private:
  void OnStuffUpdated();
};
