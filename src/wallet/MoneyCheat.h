#pragma once
// A development grant: each time its object is enabled it credits `amount` of currency `code` (0 cash,
// 1 stars), or with `cheatOnce` only while its marker key "Cheat<code>" is absent.
#include "platform/scene/Component.h"

class MoneyCheat : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  int code = 0;
  int amount = 0;
  bool cheatOnce = false;

 protected:
  void onEnabled() override;
};
