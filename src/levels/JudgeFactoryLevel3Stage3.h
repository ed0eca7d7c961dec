#pragma once
// Stage 3 of levels 2 and 3: "No Horns", "No Tails", "No Crimes".
#include "FixedJudgeFactory.h"
#include "rules/NoCrimeJudge.h"
#include "rules/NoHornsJudge.h"
#include "rules/NoTailJudge.h"

class JudgeFactoryLevel3Stage3 : public FixedJudgeFactory<NoHornsJudge, NoTailJudge, NoCrimeJudge> {};
