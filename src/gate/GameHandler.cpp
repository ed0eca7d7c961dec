#include "GameHandler.h"

#include <limits>

#include "gate/CharacterTurn.h"
#include "gate/LevelText.h"
#include "gate/PopUpWon.h"
#include "gate/QueueBar.h"
#include "gate/QueueText.h"
#include "platform/scene/Fields.h"
#include "platform/store/Prefs.h"
#include "registry/LinkManager.h"

const sg::ComponentType& GameHandler::staticType() {
  static const auto type = sg::ComponentType::of<GameHandler>("GameHandler", [](sg::Fields<GameHandler>& f) {
    f.field("characterTurn", &GameHandler::characterTurn);
    f.field("queueText", &GameHandler::queueText);
    f.field("levelText", &GameHandler::levelText);
    f.field("queueBar", &GameHandler::queueBar);
    f.field("gotoMenu", &GameHandler::gotoMenu);
    f.observe("level", [](const GameHandler& g) { return g.level; });
    f.observe("stage", [](const GameHandler& g) { return g.stage; });
    f.observe("mistakes", [](const GameHandler& g) { return g.mistakes; });
  });
  return type;
}

int GameHandler::SavedLevel() {
  if (!sg::Prefs::hasKey(LEVEL_KEY)) sg::Prefs::setInt(LEVEL_KEY, 1);
  return sg::Prefs::getInt(LEVEL_KEY);
}

void GameHandler::onCreated() {
  LinkManager::gameHandler = sg::Handle<GameHandler>(this);
  // Subscribed before StartLevel builds the first queue, so that its end is not missed.
  if (CharacterTurn* turn = characterTurn.get()) turn->QueueEnded.add(this, &GameHandler::QueueEndeded);
  level = SavedLevel();
  stage = 1;
  StartLevel();
}

void GameHandler::StartLevel() {
  if (LevelText* t = levelText.get()) t->SetLevel(level);
  if (QueueText* t = queueText.get()) t->SetStage(stage);
  if (QueueBar* b = queueBar.get()) b->SetSliderValue();
  if (CharacterTurn* turn = characterTurn.get()) turn->CreateQueue(level, stage);
}

int GameHandler::MistakeToStars() {
  const int stars = mistakes <= 1 ? 3 : mistakes <= 4 ? 2 : 1;
  mistakes = 0;
  return stars;
}

void GameHandler::QueueEndeded() {
  const int made = mistakes;
  const int stars = MistakeToStars();
  const int endedLevel = level, endedStage = stage;
  // The stage moves on first, so that a level's last queue writes the level it reached before the popup
  // pays: the payout's one save then takes the level with it, and a crash keeps both or neither.
  ++stage;
  const bool levelDone = stage == 4;
  if (levelDone) {
    // The level stops at the largest 32-bit value, like the balances, instead of wrapping round.
    if (level < std::numeric_limits<int>::max()) ++level;
    stage = 1;
    sg::Prefs::setInt(LEVEL_KEY, level);
    gotoMenu = true;
  }
  if (PopUpWon* popup = LinkManager::popupWon->get()) {
    popup->Show(endedLevel, endedStage, stars, made);
  } else if (levelDone) {
    sg::Prefs::save();  // no popup to pay: the level reached is still kept
  }
}
