#pragma once
// A switch for one kind of sound. Its state lives in the preference store under `type` (1 on, 0 off,
// absent meaning on); every player of that type follows it at once through MusicMaster::Updated.
#include <string>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Image.h"

class MusicButton : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  std::string type;
  sg::SpriteRef disActive;  // shown while off
  sg::SpriteRef active;     // shown while on: what the image shows when the switch is created
  sg::Handle<sg::Image> image;
  int state = 1;

  // Bound to the switch's button: toggles the stored state.
  void ChangeState();

 protected:
  void onCreated() override;
};
