#pragma once
// The rule "No Horns": a soul with horns belongs in hell.
#include "rules/FlagJudge.h"

class NoHornsJudge : public FlagJudge {
 public:
  bool Judgement(const IdCard& card) const override;
  std::string ToString() const override;

 protected:
  IdCard Flipped(const IdCard& card) const override;
};
