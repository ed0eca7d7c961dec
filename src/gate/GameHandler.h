#pragma once
// Runs the gate from queue to queue: the level and stage, the mistakes of the current queue, the stars
// they give, the result popup, and the saved level.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class CharacterTurn;
class LevelText;
class QueueBar;
class QueueText;

class GameHandler : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  static inline const std::string LEVEL_KEY = "Level";
  // The saved level; a store without one starts at level 1, which is written then.
  static int SavedLevel();

  sg::Handle<CharacterTurn> characterTurn;
  sg::Handle<QueueText> queueText;
  sg::Handle<LevelText> levelText;
  sg::Handle<QueueBar> queueBar;
  bool gotoMenu = false;  // a level was completed here: the next button leaves for home
  int level = 1;
  int stage = 1;
  int mistakes = 0;

  void StartLevel();
  void QueueEndeded();
  // Stars for the current mistakes (0-1: 3, 2-4: 2, 5 or more: 1); mistakes back to 0.
  int MistakeToStars();

 protected:
  void onCreated() override;
};
