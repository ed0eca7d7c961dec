#pragma once
// Fades a whole figure (every mesh and picture of its object tree that is active when it first runs) in
// or out by driving the alpha of their colours, after `dissolveDelay` seconds. `Dissolve` fades in and
// then removes the effect, leaving the figure opaque; `Solve` fades out and then destroys the object.
// Nothing starts it: it runs from the moment its object first runs. The mode is read on every step, so
// changing it mid-fade turns the direction from the next step on.
#include <vector>

#include "platform/core/Routine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PictureRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace Entity {

class DissolveCharacter : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  enum class mode : int { Solve = 0, Dissolve = 1 };

  mode solvingMode = mode::Solve;
  // Progress per second: the fade takes 1 / dissolveSpeed seconds.
  float dissolveSpeed = 0.0f;
  float dissolveDelay = 0.0f;

 protected:
  void onFirstRun() override;
  void onFrame() override;

 private:
  void step();
  void Dissolving();
  void Solving();
  void setMaterialAlpha(float alpha);
  sg::Routine StartDissolve();

  float power = 0.0f;
  // The renderers whose material is faded (skinned first, then plain), held by handle so that one
  // destroyed mid-fade is skipped rather than touched.
  std::vector<sg::Handle<sg::MeshRenderer>> materials;
  std::vector<sg::Handle<sg::PictureRenderer>> sprites;
  bool dissolving = false;
};

}  // namespace Entity
