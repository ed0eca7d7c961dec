#pragma once
// The rule "No Tails": a soul with a tail belongs in hell.
#include "rules/FlagJudge.h"

class NoTailJudge : public FlagJudge {
 public:
  bool Judgement(const IdCard& card) const override;
  std::string ToString() const override;

 protected:
  IdCard Flipped(const IdCard& card) const override;
};
