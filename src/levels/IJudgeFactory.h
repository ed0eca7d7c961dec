#pragma once
// Makes the rule set of one (level, stage).
#include "rules/BigJudge.h"

class IJudgeFactory {
 public:
  virtual ~IJudgeFactory() = default;
  virtual BigJudge MakeJudge() = 0;
};
