/*
 * Compares the panel's item with StuffHolder::countActive once, on first run, so that count must
 * be settled by then; later changes to it do not switch panels.
 */
#include "economy/EnableStuffChoice.h"

#include "economy/StuffHolder.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

const sg::ComponentType& EnableStuffChoice::staticType() {
  static const auto type = sg::ComponentType::of<EnableStuffChoice>(
      "EnableStuffChoice",
      [](sg::Fields<EnableStuffChoice>& f) { f.field("id", &EnableStuffChoice::id, sg::kNotNegative); });
  return type;
}

void EnableStuffChoice::onFirstRun() { gameObject().setActive(id == StuffHolder::countActive); }
