#pragma once
// Level 1, stage 2: the souls at positions 0, 4 and 5 break the rule; random names; fixed deeds, the bad
// ones on the bad souls.
#include "IIdCardFactory.h"

class IdCardsLevel1Stage2 : public IIdCardFactory {
 public:
  // Fewer than 6 souls fail with std::out_of_range; more with "Crimes count not equal characters count".
  SoulList SetIdCards(SoulList characters, const BigJudge& judge) override;
};
