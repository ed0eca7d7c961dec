#include "MoneyCheat.h"

#include <string>

#include "Money.h"
#include "platform/scene/Fields.h"
#include "platform/store/Prefs.h"

const sg::ComponentType& MoneyCheat::staticType() {
  static const auto type = sg::ComponentType::of<MoneyCheat>("MoneyCheat", [](sg::Fields<MoneyCheat>& f) {
    f.field("code", &MoneyCheat::code, sg::IntRange{Money::TYPE_CASH, Money::TYPE_STARS});
    f.field("amount", &MoneyCheat::amount, sg::kNotNegative);
    f.field("cheatOnce", &MoneyCheat::cheatOnce);
  });
  return type;
}

void MoneyCheat::onEnabled() {
  const std::string marker = "Cheat" + std::to_string(code);
  if (cheatOnce && sg::Prefs::hasKey(marker)) return;
  // The marker goes in first and is made durable by the wallet's save; a grant that then fails (a wrong
  // code or amount) is therefore not retried by a once-only cheat.
  sg::Prefs::setInt(marker, 1);
  Money::Add(amount, code);
}
