#pragma once
// Level 1, stage 2: "No Crimes".
#include "FixedJudgeFactory.h"
#include "rules/NoCrimeJudge.h"

class JudgeFactoryLevel1Stage2 : public FixedJudgeFactory<NoCrimeJudge> {};
