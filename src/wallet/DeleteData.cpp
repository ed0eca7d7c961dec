/*
 * Clears the whole preference store on the first run, wallet balances and sound switches included.
 */
#include "DeleteData.h"

#include "platform/scene/Fields.h"
#include "platform/store/Prefs.h"

const sg::ComponentType& DeleteData::staticType() {
  static const auto type = sg::ComponentType::of<DeleteData>("DeleteData", [](sg::Fields<DeleteData>&) {});
  return type;
}

void DeleteData::onFirstRun() { sg::Prefs::deleteAll(); }
