/*
 * Clears every stored preference when its component first runs, so purchases and worn items go
 * too.
 */
#include "economy/DeleteData.h"

#include "platform/Fields.h"
#include "platform/Prefs.h"

const sg::ComponentType& DeleteData::staticType() {
  static const auto type = sg::ComponentType::of<DeleteData>("DeleteData", [](sg::Fields<DeleteData>&) {});
  return type;
}

void DeleteData::onFirstRun() { sg::Prefs::deleteAll(); }
