/*
 * Writes the stage into the text component of its own object, as in "QUEUE 2/3"; the component is
 * looked up when first needed and kept.
 */
#include "QueueText.h"

#include <string>

#include "platform/scene/Fields.h"

const sg::ComponentType& QueueText::staticType() {
  static const auto type = sg::ComponentType::of<QueueText>("QueueText", [](sg::Fields<QueueText>&) {});
  return type;
}

sg::Text* QueueText::widget() {
  if (!text) text = getComponent<sg::Text>();
  return text.get();
}

void QueueText::onFirstRun() { widget(); }

void QueueText::SetStage(int stage) {
  if (sg::Text* t = widget()) t->text = "QUEUE " + std::to_string(stage) + "/3";
}
