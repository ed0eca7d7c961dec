#pragma once
// Level 1, stage 1: "No Horns".
#include "FixedJudgeFactory.h"
#include "rules/NoHornsJudge.h"

class JudgeFactoryLevel1Stage1 : public FixedJudgeFactory<NoHornsJudge> {};
