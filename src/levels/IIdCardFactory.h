#pragma once
// Gives every soul of a queue its card for a rule set; returns the same list.
#include "SoulList.h"
#include "rules/BigJudge.h"

class IIdCardFactory {
 public:
  virtual ~IIdCardFactory() = default;
  virtual SoulList SetIdCards(SoulList characters, const BigJudge& judge) = 0;
};
