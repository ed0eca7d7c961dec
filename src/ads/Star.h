#pragma once
// One star button of the rating prompt. A tap hands its index to the star row; the row lights it
// through the "Active" parameter of its animation controller.
#include "platform/render/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class Stars;

class Star : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  sg::Handle<Stars> starsHolder;
  int id = 0;

  // Bound to the star's button.
  void OnClickStar();
  void SetHolder(Stars* holder, int index);
  // Lights the star.
  void Active();

 protected:
  void onFirstRun() override;

 private:
  sg::Animator* Controller();
  sg::Handle<sg::Animator> animator_;
};
