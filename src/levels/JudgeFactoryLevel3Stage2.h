/*
 * Builds the same one-rule set as JudgeFactoryLevel1Stage3, under its own type.
 */
#pragma once
// Level 3, stage 2: "Halos".
#include "FixedJudgeFactory.h"
#include "rules/HaloJudge.h"

class JudgeFactoryLevel3Stage2 : public FixedJudgeFactory<HaloJudge> {};
