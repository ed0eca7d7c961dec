#pragma once
// Plays the audio source of its object each time something on that object comes into view: an animation
// parameter turning true (Satan's "View"), a shine sliding in, or the object growing from scale 0 (the
// result popup). The source's volume follows the effects switch through its MusicMaster.
#include <string>

#include "platform/scene/Component.h"

class SoundCue : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  enum class Watch { Parameter = 0, Shine = 1, Scale = 2 };
  Watch watch = Watch::Parameter;
  std::string parameter = "View";

 protected:
  void onFirstRun() override;
  void onFrame() override;

 private:
  bool shown() const;
  bool was_ = false;
};
