#pragma once
// Which rule set, souls and cards each (level, stage) plays: level 1 is scripted (one rule per stage,
// six souls, the first stage with fixed souls and names), levels 2 and 3 have fixed rule sets over ten
// random souls, and from level 4 on the rules are random too. The queue controller calls the three
// Construct operations in order when it builds a queue; each makes a new factory and drops it after use.
#include <memory>
#include <optional>

#include "IIdCardFactory.h"
#include "IJudgeFactory.h"
#include "IQueueFactory.h"
#include "SoulList.h"
#include "rules/BigJudge.h"

class CharacterBuilder;

class LevelContent {
 public:
  LevelContent() = delete;

  // The factories by (level, stage). No judge factory (null) for a stage outside 1 to 3 at levels 1 to
  // 3: the rule set in force stays.
  static std::unique_ptr<IJudgeFactory> JudgeFactoryFor(int level, int stage);
  static std::unique_ptr<IQueueFactory> QueueFactoryFor(int level, int stage);
  static std::unique_ptr<IIdCardFactory> IdCardFactoryFor(int level, int stage);

  // Stores the rule set for (level, stage) in `judge`, or leaves it as it was (see JudgeFactoryFor).
  // Leaving it when there is none yet would give the cards nothing to sample from: that fails with a
  // GameError instead, `judge` untouched.
  static void ConstructJugde(std::optional<BigJudge>& judge, int level, int stage);
  static SoulList CounstructQueue(CharacterBuilder& builder, int level, int stage);
  static SoulList ConstructIdCards(SoulList passers, const BigJudge& bigJudge, int level, int stage);
};
