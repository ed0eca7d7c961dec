#pragma once
// A rule set of fixed rules, added in the order listed; the order matters to card sampling.
#include <memory>

#include "IJudgeFactory.h"

template <class... Judges>
class FixedJudgeFactory : public IJudgeFactory {
 public:
  BigJudge MakeJudge() override {
    BigJudge judge;
    (judge.AddJudge(std::make_shared<Judges>()), ...);
    return judge;
  }
};
