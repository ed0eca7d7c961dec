/*
 * Announces the press first, then hides the popup, and last lets GameHandler's gotoMenu choose
 * between the home scene and another queue.
 */
#include "NextLevelButton.h"

#include "gate/GameHandler.h"
#include "gate/PopUpWon.h"
#include "gate/SceneOpener.h"
#include "platform/scene/Fields.h"
#include "registry/LinkManager.h"

const sg::ComponentType& NextLevelButton::staticType() {
  static const auto type = sg::ComponentType::of<NextLevelButton>(
      "NextLevelButton", [](sg::Fields<NextLevelButton>& f) { f.method("Nexts", &NextLevelButton::Nexts); });
  return type;
}

void NextLevelButton::Nexts() {
  NextLevel.raise();
  // Hiding the popup also enables the rules and the card again, before the next queue is built.
  if (PopUpWon* popup = LinkManager::popupWon->get()) popup->Hide();
  GameHandler* game = LinkManager::gameHandler->get();
  if (!game) return;
  if (game->gotoMenu) {
    SceneOpener::OpenScene(0);
  } else {
    game->StartLevel();
  }
}
