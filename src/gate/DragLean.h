#pragma once
// A drag shows where it will send the head soul before it does: the soul leans and slides toward the
// drag's side, and that side's glow grows with the distance, all in proportion to the way to the swipe's
// threshold. Let go short of it and the soul springs back; past it the swipe fires as it always does
// (Swipe alone decides) and the soul leaves from where the drag took it.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Image.h"

class CharacterProperties;
class CharacterTurn;
class Swipe;

class DragLean : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  sg::Handle<Swipe> swipe;
  sg::Handle<CharacterTurn> queue;
  sg::Handle<sg::Image> heavenGlow;
  sg::Handle<sg::Image> hellGlow;
  float slide = 0.35f;          // scene units sideways at the threshold
  float lean = 12.0f;           // degrees at the threshold
  float glow = 0.85f;           // the glow's opacity at the threshold
  float springSeconds = 0.08f;  // how fast a released soul comes back: its lean shrinks by e each this long

  // -1 (all the way to hell) to 1 (to heaven): how far the head soul leans now.
  float amount() const { return amount_; }

 protected:
  void onFrame() override;

 private:
  // Moves the soul by the change of lean since the last frame, so a walk or a turn of its own is kept.
  void applyTo(CharacterProperties& soul, float change);
  void showGlows();

  sg::Handle<CharacterProperties> leaning_;  // the head soul the lean is applied to
  float amount_ = 0.0f;
  float applied_ = 0.0f;
};
