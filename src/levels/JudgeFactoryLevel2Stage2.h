#pragma once
// Level 2, stage 2: "No Horns", "No Tails".
#include "FixedJudgeFactory.h"
#include "rules/NoHornsJudge.h"
#include "rules/NoTailJudge.h"

class JudgeFactoryLevel2Stage2 : public FixedJudgeFactory<NoHornsJudge, NoTailJudge> {};
