/*
 * Detects a rising edge: shown() reads the watched state afresh each frame, and the sound plays
 * only when it is true now and was false the frame before. Something that stays in view therefore
 * sounds once.
 */
#include "SoundCue.h"

#include "gate/Shines.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Animator.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

const sg::ComponentType& SoundCue::staticType() {
  static const auto type = sg::ComponentType::of<SoundCue>("SoundCue", [](sg::Fields<SoundCue>& f) {
    f.field("watch", &SoundCue::watch, sg::IntRange{0, int(Watch::Scale)});
    f.field("parameter", &SoundCue::parameter);
  });
  return type;
}

bool SoundCue::shown() const {
  switch (watch) {
    case Watch::Parameter: {
      const sg::Animator* a = getComponent<sg::Animator>();
      return a && a->getBool(parameter);
    }
    case Watch::Shine: {
      const Shines* s = getComponent<Shines>();
      return s && s->anotherOneShowed;
    }
    case Watch::Scale:
      return gameObject().localScale().x > 0.0f;
  }
  return false;
}

// Taking the starting state here keeps something already in view at the start from sounding.
void SoundCue::onFirstRun() { was_ = shown(); }

void SoundCue::onFrame() {
  const bool now = shown();
  if (now && !was_)
    if (sg::AudioSource* source = getComponent<sg::AudioSource>()) source->play();
  // Updated even when no source was found, so a missed cue is not played late.
  was_ = now;
}
