#pragma once
// The result popup of a finished queue: its level and stage, one to three stars with the mistakes that
// earned them, and the cash they bring, which it credits as it comes up. Hidden at scale 0, shown at the
// scale it was laid out with; its dim (a sibling drawn before it, so under it, over the whole window)
// comes and goes with it.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class LevelText;
class QueueText;

class PopUpWon : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  sg::Handle<QueueText> queueText;
  sg::Handle<LevelText> levelText;
  sg::Handle<sg::Text> money;
  sg::SpriteRef StarActive;
  sg::SpriteRef StarDisable;
  std::vector<sg::Handle<sg::Image>> stars;
  sg::Handle<sg::GameObject> dim;     // optional
  sg::Handle<sg::Text> mistakesText;  // optional
  glm::vec3 originalScale{1.0f};

  // "No mistakes", "1 mistake", "2 mistakes", ...
  static std::string MistakesText(int mistakes);

  // `mistakes`: those of the queue just ended, shown under its stars.
  void Show(int level, int queue, int starCount, int mistakes = 0);
  void Hide();

 protected:
  void onFirstRun() override;

 private:
  void HideOther();
  void showDim(bool shown);
};
