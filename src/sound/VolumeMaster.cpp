/*
 * Turns a requested music volume into the volume of the registered component's audio source or,
 * failing that, the main camera's. The request is stored before a target is looked for, so a later
 * Refresh can still apply it.
 */
#include "VolumeMaster.h"

#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/store/Prefs.h"

sg::Resettable<sg::Handle<VolumeMaster>> VolumeMaster::volumeMaster;

const sg::ComponentType& VolumeMaster::staticType() {
  static const auto type = sg::ComponentType::of<VolumeMaster>(
      "VolumeMaster",
      [](sg::Fields<VolumeMaster>& f) { f.field("audioSource", &VolumeMaster::audioSource); });
  return type;
}

void VolumeMaster::onFirstRun() {
  audioSource = getComponent<sg::AudioSource>();
  volumeMaster = sg::Handle<VolumeMaster>(this);
}

void VolumeMaster::Refresh() { SetVolume(requested); }

void VolumeMaster::SetVolume(float volume) {
  // Kept without the switch: 0.4 asked while Music is 0 plays at 0, and Refresh brings back 0.4
  // once it is 1.
  requested = volume;
  VolumeMaster* master = volumeMaster.get().get();
  if (!master) {
    // The registered one went with its scene: the current scene's main camera holds the next one.
    sg::GameObject* camera = sg::World::current().findWithTag("MainCamera");
    master = camera ? camera->getComponent<VolumeMaster>() : nullptr;
    if (!master) return;
  }
  // A component found through the camera may not have had its first run yet.
  if (!master->audioSource) master->audioSource = master->getComponent<sg::AudioSource>();
  sg::AudioSource* source = master->audioSource.get();
  if (!source) return;
  volume = float(sg::Prefs::getInt("Music", 1)) * volume;
  source->setVolume(volume);
}
