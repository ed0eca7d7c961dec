/*
 * Adds no code of its own; MakeJudge comes from the template.
 */
#pragma once
// Level 1, stage 3: "Halos".
#include "FixedJudgeFactory.h"
#include "rules/HaloJudge.h"

class JudgeFactoryLevel1Stage3 : public FixedJudgeFactory<HaloJudge> {};
