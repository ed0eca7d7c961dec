#pragma once
// The queue controller of the gate: builds the queue for a level and stage, stands the souls in line
// facing the camera, judges the head soul on every swipe, walks it off to its side and moves the rest
// up, and announces the end of the queue.
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "levels/SoulList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Handle.h"
#include "rules/BigJudge.h"

class CharacterBuilder;
class TutorialHand;

class CharacterTurn : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  sg::Handle<TutorialHand> tutorialHand;  // used when the registry has none
  SoulList passers;                       // head first
  std::vector<glm::vec3> points;          // standing places, one per soul of the queue as built
  sg::Handle<CharacterBuilder> builder;
  sg::Event<> QueueEnded;
  // Raised on every verdict taken: true when it agrees with the rules.
  static inline sg::Event<bool> verdictGiven;
  // Raised on a wrong verdict, with why it was wrong (VerdictLine::Reason), before verdictGiven.
  static inline sg::Event<const std::string&> mistakeMade;
  // Raised when the pause after a verdict is over: right before the next card opens, or before the
  // queue's end is announced.
  static inline sg::Event<> pauseEnded;
  std::optional<BigJudge> judge;
  float delay = 1.0f;  // pause between a verdict and the next card
  // The souls waiting behind the head stand this much further back, so that none of them (nor its halo
  // or horns) is seen over the head soul's head.
  float waitingGap = 1.8f;
  // The judged soul walks off at this speed and fades out over `leaveFade` seconds after `leaveDelay`.
  float leaveSpeed = 2.5f;
  float leaveDelay = 0.45f;
  float leaveFade = 0.8f;
  bool tutorialOn = false;
  bool next = false;  // a swipe is accepted
  // The labels of the rules in force now that were not at the previous stage of the same level; none at
  // a level's first stage.
  std::vector<std::string> newRules;

  void CreateQueue(int level, int stage);
  // Swipe handler: dir < 1 sends the head soul to hell, otherwise to heaven.
  void moveOut(int dir);

 protected:
  void onCreated() override;

 private:
  void clearOldPeople();
  void SetPassersToPoints(const SoulList& souls);
  void EveryLookAtCam();
  void SetIdCard();
  void ShowAcceptList(bool show);
  void UpdateUI();
  void ShowIdCard(bool show);
  void TutorialShow();
  void RandomingPoints();
  void Leave(CharacterProperties& soul, int dir);
  void ClearData();
  sg::Routine SetIconsUI();
  sg::Routine delayer();
  sg::Routine delayEnd();
  CharacterProperties* head() const;

  // Stand-ins for the identity hashes of the two lists: new values for every queue.
  uint32_t passersIdentity_ = 0;
  uint32_t pointsIdentity_ = 0;
  // The level and stage of the queue built last, whose rules `judge` still holds when the next is built.
  int builtLevel_ = 0;
  int builtStage_ = 0;
};
