#pragma once
// The popup that explains the game; closes after a few clicks and stops coming up once the player owns
// a first decoration item.
#include <string>

#include "platform/scene/Component.h"

class PopUpMainTutorial : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  static inline const std::string MAIN_TUTORIAL = "Main";
  int clickCount = 3;
  bool DEBUG_MODE = false;  // keeps it coming up whatever the player owns

  void OnClick();
  void DestroyImmid();

 protected:
  void onEnabled() override;
};
