#pragma once
// The header's count of the souls still waiting in the queue ("6 LEFT"), the head soul included; it
// counts down as each soul is judged.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Text.h"

class CharacterTurn;

class SoulsLeft : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  static std::string Caption(int souls);

  sg::Handle<CharacterTurn> characterTurn;
  sg::Handle<sg::Text> text;  // the Text on this object when not set

 protected:
  void onFrame() override;

 private:
  int shown_ = -1;
};
