#pragma once
// The "Hell" and "Heaven" buttons under the card, for a player who cannot swipe: shown while their setting
// is on, they judge the head soul as a swipe to their side does. While they show, the card stands higher
// by `lift` (layout units) to leave them room.
#include <glm/vec2.hpp>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiRect.h"

class JudgeButtons : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  sg::Handle<sg::GameObject> row;  // the two buttons
  sg::Handle<sg::UiRect> card;
  float lift = 0.0f;

  void Hell();
  void Heaven();

 protected:
  void onCreated() override;

 private:
  void Apply(std::string key);

  glm::vec2 cardPivot_{0.0f};
};
