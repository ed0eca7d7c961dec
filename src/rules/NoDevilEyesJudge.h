#pragma once
// The rule "No Devil Eyes": a soul with devil eyes belongs in hell.
#include "rules/FlagJudge.h"

class NoDevilEyesJudge : public FlagJudge {
 public:
  bool Judgement(const IdCard& card) const override;
  std::string ToString() const override;

 protected:
  IdCard Flipped(const IdCard& card) const override;
};
