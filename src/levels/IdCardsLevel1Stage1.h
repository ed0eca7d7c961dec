#pragma once
// The first queue's cards: the souls at positions 1 and 3 break the rule, every soul has its scripted
// name, and no card shows a deed line.
#include "IIdCardFactory.h"

class IdCardsLevel1Stage1 : public IIdCardFactory {
 public:
  // Fewer than 4 souls fail with std::out_of_range; 4, 5 or more than 6 with "Name's count not equal
  // characters count" once the cards are set.
  SoulList SetIdCards(SoulList characters, const BigJudge& judge) override;
};
