/*
 * Keeps a label equal to a wallet balance: one write at creation, then UpdateSum again on each
 * Money::newOperation. Money saves before raising it, so the balance read here is the changed one.
 */
#include "MoneyShower.h"

#include <string>

#include "Money.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"

const sg::ComponentType& MoneyShower::staticType() {
  static const auto type = sg::ComponentType::of<MoneyShower>("MoneyShower", [](sg::Fields<MoneyShower>& f) {
    f.field("showMode", &MoneyShower::showMode, sg::IntRange{0, int(mode::star)});
    f.field("text", &MoneyShower::text);
  });
  return type;
}

void MoneyShower::onCreated() {
  if (!text) text = getComponent<sg::Text>();
  if (!text) sg::log::warning("MoneyShower on '" + gameObject().path() + "' has no text widget to write to");
  UpdateSum();
  Money::newOperation.add(this, &MoneyShower::UpdateSum);
}

void MoneyShower::UpdateSum() {
  int balance = 0;
  switch (showMode) {
    case mode::cash:
      balance = Money::Get(Money::TYPE_CASH);
      break;
    case mode::star:
      balance = Money::Get(Money::TYPE_STARS);
      break;
    default:
      return;
  }
  // Resolved on each call, so a label that was never found or has since been destroyed is skipped.
  if (sg::Text* label = text.get()) label->text = std::to_string(balance);
}
