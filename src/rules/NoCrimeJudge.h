#pragma once
// The rule "No Crimes": a soul with crimes belongs in hell.
#include "rules/FlagJudge.h"

class NoCrimeJudge : public FlagJudge {
 public:
  bool Judgement(const IdCard& card) const override;
  std::string ToString() const override;

 protected:
  IdCard Flipped(const IdCard& card) const override;
};
