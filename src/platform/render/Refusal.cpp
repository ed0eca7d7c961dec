/*
 * Answers a refused press with a fading sideways shake, a timed note and a sound. Play starts two
 * independent countdowns, onFrame runs them down, and settle ends both at once when the component
 * is disabled. The shake writes positions relative to restX_, which is taken only while the
 * element stands still.
 */
#include "Refusal.h"

#include <cmath>

#include "platform/core/Motion.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"

namespace sg {

namespace {
constexpr float kSwingsPerSecond = 9.0f;
}

const ComponentType& Refusal::staticType() {
  static const auto type = ComponentType::of<Refusal>("Refusal", [](Fields<Refusal>& f) {
    f.field("note", &Refusal::note);
    f.field("sound", &Refusal::sound);
    f.field("shake", &Refusal::shake);
    f.field("shakeSeconds", &Refusal::shakeSeconds);
    f.field("noteSeconds", &Refusal::noteSeconds);
    f.observe("shaking", [](const Refusal& r) { return r.shaking(); });
    f.method("Play", &Refusal::Play);
  });
  return type;
}

void Refusal::onFirstRun() {
  if (Button* button = gameObject().getComponent<Button>()) button->refused.add(this, &Refusal::Play);
}

void Refusal::Play() {
  UiRect* rect = gameObject().getComponent<UiRect>();
  // A second press while shaking starts the swing again from the same resting place.
  if (rect && !shaking()) restX_ = rect->anchoredPosition.x;
  // With reduced motion the note and the sound say it alone.
  shakeLeft_ = rect && !Motion::reduced ? shakeSeconds : 0.0f;
  if (GameObject* n = note.get()) {
    n->setActive(true);
    noteLeft_ = noteSeconds;
  }
  if (AudioSource* s = sound.get()) s->play();
}

void Refusal::onFrame() {
  const float dt = Time::deltaTime();
  if (noteLeft_ > 0.0f) {
    noteLeft_ -= dt;
    if (noteLeft_ <= 0.0f)
      if (GameObject* n = note.get()) n->setActive(false);
  }
  // With no shake running the position is left alone, so other code can move the element between
  // refusals.
  if (shakeLeft_ <= 0.0f) return;
  shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
  UiRect* rect = gameObject().getComponent<UiRect>();
  if (!rect) return;
  // A swing that dies away as the time runs out, ending at rest.
  const float elapsed = shakeSeconds - shakeLeft_;
  const float fade = shakeSeconds > 0.0f ? shakeLeft_ / shakeSeconds : 0.0f;
  // With the defaults and 0.2 s left, fade is 0.5 and the sine is 1.8 turns in, about 8.6 units
  // below restX_. At zero left, fade is 0, so the last frame lands exactly on restX_.
  rect->anchoredPosition.x = restX_ + shake * fade * std::sin(elapsed * kSwingsPerSecond * 6.2831853f);
}

void Refusal::onDisabled() { settle(); }

void Refusal::settle() {
  // restX_ is current only during a shake; writing it at other times could throw the element back
  // to an old place.
  if (shaking())
    if (UiRect* rect = gameObject().getComponent<UiRect>()) rect->anchoredPosition.x = restX_;
  shakeLeft_ = 0.0f;
  if (noteLeft_ > 0.0f)
    if (GameObject* n = note.get()) n->setActive(false);
  noteLeft_ = 0.0f;
}

}  // namespace sg
