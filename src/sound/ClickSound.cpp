/*
 * The first instance to run claims the static handle, keeps its object across scene loads and
 * subscribes to the shared click event; a later one leaves before subscribing, so a click is
 * played once.
 */
#include "ClickSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"

const sg::ComponentType& ClickSound::staticType() {
  static const auto type = sg::ComponentType::of<ClickSound>("ClickSound", [](sg::Fields<ClickSound>&) {});
  return type;
}

void ClickSound::onFirstRun() {
  sg::World& world = sg::World::current();
  if (instance.get()) {
    world.destroy(&gameObject());  // one kept from an earlier scene clicks already
    return;
  }
  instance = sg::Handle<ClickSound>(this);
  world.keepAcrossLoads(&gameObject());
  sg::Button::anyClicked.add(this, &ClickSound::Play);
}

// Without an audio source the click is silent.
void ClickSound::Play() {
  if (sg::AudioSource* source = getComponent<sg::AudioSource>()) source->play();
}
