#pragma once
// Three of the five rules, each 3-of-5 choice equally likely, kept in the order "No Crimes",
// "No Devil Eyes", "No Horns", "No Tails", "Halos".
#include "IJudgeFactory.h"

class JudgeFactoryRandom : public IJudgeFactory {
 public:
  BigJudge MakeJudge() override;
};
