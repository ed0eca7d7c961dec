#pragma once
// Level 1, stage 3: the souls at positions 2 and 5 break the rule; random names; fixed deeds, the bad
// ones on the bad souls.
#include "IIdCardFactory.h"

class IdCardsLevel1Stage3 : public IIdCardFactory {
 public:
  // Fewer than 6 souls fail with std::out_of_range; more with "Crimes count not equal characters count".
  SoulList SetIdCards(SoulList characters, const BigJudge& judge) override;
};
