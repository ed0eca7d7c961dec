#pragma once
// Satan comes up for a moment after a wrong verdict; each further wrong verdict while he is up adds a
// second.
#include "platform/core/StaticState.h"
#include "platform/render/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class Satan : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  static sg::Resettable<sg::Handle<Satan>> satan;
  static inline sg::Resettable<float> delay{0.0f};
  static inline sg::Resettable<bool> anotherOneShowed{false};

  // A wrong verdict.
  static void View();

 protected:
  void onFirstRun() override;
  // His routine goes with the scene: a Satan of the next gate scene must not wait for it to end.
  void onDestroyed() override;

 private:
  sg::Routine Viewer();
  sg::Handle<sg::Animator> animator_;
};
