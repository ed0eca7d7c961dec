/*
 * Compares the level stored under GameHandler::LEVEL_KEY with 1 at its first run and switches its
 * own object off on a match; nothing here switches it back on.
 */
#include "HideIfLevelFirst.h"

#include "gate/GameHandler.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"

const sg::ComponentType& HideIfLevelFirst::staticType() {
  static const auto type =
      sg::ComponentType::of<HideIfLevelFirst>("HideIfLevelFirst", [](sg::Fields<HideIfLevelFirst>&) {});
  return type;
}

void HideIfLevelFirst::onFirstRun() {
  if (sg::Prefs::getInt(GameHandler::LEVEL_KEY) == 1) gameObject().setActive(false);
}
