#pragma once
// Level 3, stage 1: "No Devil Eyes", "Halos".
#include "FixedJudgeFactory.h"
#include "rules/HaloJudge.h"
#include "rules/NoDevilEyesJudge.h"

class JudgeFactoryLevel3Stage1 : public FixedJudgeFactory<NoDevilEyesJudge, HaloJudge> {};
