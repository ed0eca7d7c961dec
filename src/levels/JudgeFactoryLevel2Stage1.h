#pragma once
// Level 2, stage 1: "No Tails".
#include "FixedJudgeFactory.h"
#include "rules/NoTailJudge.h"

class JudgeFactoryLevel2Stage1 : public FixedJudgeFactory<NoTailJudge> {};
