#pragma once
// The gate's intro: while its clip plays, swipes, taps, the camera and the user interface are off and a
// popup is up; when it ends the music loops, play starts and the rules open over the first queue.
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class AcceptList;
class Swipe;

class OpenPlay : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  sg::Handle<sg::Camera> mainCamera;
  sg::Handle<AcceptList> acceptList;
  sg::Handle<Swipe> swiperControle;
  sg::Handle<sg::GameObject> ToDelete;
  sg::Handle<sg::GameObject> UiObject;
  sg::Handle<sg::GameObject> PopUp;
  sg::Handle<sg::AudioSource> audioSource;
  sg::ClipRef intro;
  sg::ClipRef loop;
  bool soundSetted = false;

  void StartGame();

 protected:
  void onEnabled() override;

 private:
  sg::Routine GameStarter();
  void setSurfaces(bool on);
  void showRules(bool tucked);
};
