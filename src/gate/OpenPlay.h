#pragma once
// The gate's intro: while its clip plays, swipes, taps, the camera and the user interface are off and a
// popup is up; when it ends the music loops, play starts and the rules open over the first queue. Once
// the intro has been seen to its end (a stored flag), a tap on it skips the rest, from the next launch on.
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
  // Bound to the intro's backdrop: ends the intro at once, for a player who has seen it before.
  void Skip();

 protected:
  void onEnabled() override;

 private:
  sg::Routine GameStarter();
  void setSurfaces(bool on);
  void showRules(bool tucked);

  bool skippable_ = false;  // the intro was seen before this one began
  bool running_ = false;    // this intro has not ended yet
};
