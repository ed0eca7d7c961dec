#pragma once
// The hand that shows a new player which way to swipe the head soul; any swipe hides it.
#include "platform/render/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class TutorialHand : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  // Shows the hand pointing right (heaven) when `pass`, left otherwise.
  void ViewHand(bool pass);
  // Swipe handler; the direction does not matter.
  void Hide(int nuller);

 protected:
  void onCreated() override;

 private:
  sg::Handle<sg::Animator> animator_;
};
