#include "ads/RatePopUpShower.h"

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"

const sg::ComponentType& RatePopUpShower::staticType() {
  static const auto type = sg::ComponentType::of<RatePopUpShower>(
      "RatePopUpShower", [](sg::Fields<RatePopUpShower>& f) { f.field("popUp", &RatePopUpShower::popUp); });
  return type;
}

void RatePopUpShower::onCreated() {
  if (!sg::Prefs::hasKey(FIRST_BUY)) return;
  if (sg::GameObject* prompt = popUp.get()) prompt->setActive(true);
  // Not saved here: the deletion becomes durable with the next save of the store.
  sg::Prefs::deleteKey(FIRST_BUY);
}
