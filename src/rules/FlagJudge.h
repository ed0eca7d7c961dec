#pragma once
// The healing every judge shares: a card that already gives the wanted verdict is kept as it is;
// otherwise it is rebuilt with the governed mark flipped (which drops its deed text and shows the deed
// line again, as every new card does).
#include "rules/IJudge.h"

class FlagJudge : public IJudge {
 public:
  IdCard HealSoul(const IdCard& card, bool good) const override;

 protected:
  // A new card equal to `card` but with the governed mark inverted.
  virtual IdCard Flipped(const IdCard& card) const = 0;
};
