#pragma once
// The answer to a press that cannot do anything now (not enough stars, nothing left to buy): the
// element shakes sideways for a moment, a short note shows and a sound plays, and nothing else changes.
// Its object needs a UiRect to shake; the note and the sound are optional. The game plays it, and so
// does every press that a Button on the same object refuses (while it is not interactable).
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sg {

class Refusal : public Component {
 public:
  static const ComponentType& staticType();

  Handle<GameObject> note;    // shown for noteSeconds, then hidden again
  Handle<AudioSource> sound;  // played once per press
  float shake = 18.0f;        // sideways swing, reference units
  float shakeSeconds = 0.4f;
  float noteSeconds = 1.4f;

  void Play();
  bool shaking() const { return shakeLeft_ > 0.0f; }
  bool noteShown() const { return noteLeft_ > 0.0f; }

 protected:
  void onFirstRun() override;
  void onFrame() override;
  void onDisabled() override;

 private:
  void settle();

  float shakeLeft_ = 0.0f;
  float noteLeft_ = 0.0f;
  float restX_ = 0.0f;  // where the element stands when it is not shaking
};

}  // namespace sg
