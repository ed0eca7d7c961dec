#pragma once
// The main camera's music volume, ducked and restored by the gate at fixed moments of play and always
// multiplied by the music switch.
#include "platform/audio/AudioSource.h"
#include "platform/core/StaticState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class VolumeMaster : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  static sg::Resettable<sg::Handle<VolumeMaster>> volumeMaster;
  sg::Handle<sg::AudioSource> audioSource;
  static inline sg::Resettable<float> requested{1.0f};  // the volume last asked for, before the switch

  // Sets the main camera's volume to `volume` times the stored music switch. Does nothing in a scene
  // whose main camera has no VolumeMaster.
  static void SetVolume(float volume);
  // Sets the volume last asked for again, after the music switch changed.
  static void Refresh();

 protected:
  void onFirstRun() override;
};
