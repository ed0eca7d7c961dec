/*
 * Shows and hides a hint object. Creation publishes it through LinkManager and subscribes Hide to
 * the static swipe event, so a swipe from whichever Swipe component hides it.
 */
#include "TutorialHand.h"

#include "gate/Swipe.h"
#include "platform/scene/Fields.h"
#include "registry/LinkManager.h"

const sg::ComponentType& TutorialHand::staticType() {
  static const auto type =
      sg::ComponentType::of<TutorialHand>("TutorialHand", [](sg::Fields<TutorialHand>&) {});
  return type;
}

void TutorialHand::onCreated() {
  LinkManager::tutorialHand = sg::Handle<TutorialHand>(this);
  Swipe::swipeDir.add(this, &TutorialHand::Hide);
  animator_ = getComponent<sg::Animator>();
}

void TutorialHand::ViewHand(bool pass) {
  // The hand may start inactive: activating it runs its creation first.
  gameObject().setActive(true);
  // A second lookup for a handle still empty after activation; with no animator the hand appears
  // but its direction is not set.
  if (!animator_) animator_ = getComponent<sg::Animator>();
  if (sg::Animator* a = animator_.get()) a->setBool("Left", !pass);
}

void TutorialHand::Hide(int) { gameObject().setActive(false); }
