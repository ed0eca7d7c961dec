/*
 * Writes a level into the text component of its own object; the number comes from the caller or,
 * with autoSet, from the store.
 */
#include "LevelText.h"

#include <string>

#include "gate/GameHandler.h"
#include "platform/scene/Fields.h"
#include "platform/store/Prefs.h"

const sg::ComponentType& LevelText::staticType() {
  static const auto type = sg::ComponentType::of<LevelText>(
      "LevelText", [](sg::Fields<LevelText>& f) { f.field("autoSet", &LevelText::autoSet); });
  return type;
}

sg::Text* LevelText::widget() {
  // Looked up on demand, so that SetLevel also works before onFirstRun has run.
  if (!text) text = getComponent<sg::Text>();
  return text.get();
}

void LevelText::onFirstRun() {
  widget();
  AutoSet();
}

void LevelText::SetLevel(int level) {
  if (sg::Text* t = widget()) t->text = "LEVEL " + std::to_string(level);
}

void LevelText::AutoSet() {
  if (!autoSet) return;
  SetLevel(GameHandler::SavedLevel());
}
