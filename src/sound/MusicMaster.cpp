#include "MusicMaster.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Fields.h"
#include "platform/store/Prefs.h"

const sg::ComponentType& MusicMaster::staticType() {
  static const auto type = sg::ComponentType::of<MusicMaster>("MusicMaster", [](sg::Fields<MusicMaster>& f) {
    f.field("type", &MusicMaster::type);
    f.field("coof", &MusicMaster::coof);
  });
  return type;
}

void MusicMaster::onFirstRun() {
  apply(type);
  Updated.add(this, &MusicMaster::apply);
}

void MusicMaster::apply(std::string changed) {
  if (changed != type) return;
  sg::AudioSource* source = getComponent<sg::AudioSource>();
  if (!source) return;
  // A raw stored value other than 0 or 1 (before any switch normalised it) multiplies as it is; the
  // source clamps the result to its range.
  source->setVolume(coof * float(sg::Prefs::getInt(type, 1)));
}
