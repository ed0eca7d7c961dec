/*
 * Polls the queue's length every frame and rewrites the caption when it differs from the last
 * count written; without a CharacterTurn the count is 0.
 */
#include "SoulsLeft.h"

#include "gate/CharacterTurn.h"
#include "platform/scene/Fields.h"

const sg::ComponentType& SoulsLeft::staticType() {
  static const auto type = sg::ComponentType::of<SoulsLeft>("SoulsLeft", [](sg::Fields<SoulsLeft>& f) {
    f.field("characterTurn", &SoulsLeft::characterTurn);
    f.field("text", &SoulsLeft::text);
  });
  return type;
}

std::string SoulsLeft::Caption(int souls) { return std::to_string(souls) + " LEFT"; }

// The text changes only when the count does.
void SoulsLeft::onFrame() {
  const CharacterTurn* turn = characterTurn.get();
  const int souls = turn ? int(turn->passers.size()) : 0;
  if (souls == shown_) return;
  if (!text) text = getComponent<sg::Text>();
  sg::Text* t = text.get();
  if (!t) return;
  t->text = Caption(souls);
  // Recorded only after the text is written, so a missing Text is looked for again next frame.
  // Starting from -1 makes even an empty queue write "0 LEFT".
  shown_ = souls;
}
