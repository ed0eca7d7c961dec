#pragma once
// Cards for a random queue: four distinct random souls are bad. While plain rules (all but "Halos") not
// yet given to a bad soul remain, each bad soul breaks a different one of them; the rest break a rule
// the rule set chooses. Every soul gets a random name of its gender.
#include "IIdCardFactory.h"

class IdCardsRandom : public IIdCardFactory {
 public:
  static constexpr size_t kBadSouls = 4;

  // Fewer than 4 souls fail at once, before any card is set (four distinct bad souls cannot be found).
  SoulList SetIdCards(SoulList passers, const BigJudge& judge) override;
};
