#pragma once
// Keeps a halo at the offset from `binded` (the head) that it had when it first ran, so it follows the
// head's bounce without inheriting its tilt, and sets its own spin going at a random pace.
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

class Nimb : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  sg::Handle<sg::GameObject> binded;
  // The halo's animated mesh; its animation controller gets the random pace.
  sg::Handle<sg::GameObject> nimbMesh;

 protected:
  void onFirstRun() override;
  void onFrame() override;

 private:
  // World offset from `binded`, taken when the halo first runs.
  glm::vec3 position{0.0f};
};
