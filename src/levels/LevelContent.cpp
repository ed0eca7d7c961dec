/*
 * Maps a level and stage to three kinds of factory and runs them. The rule set is settled first,
 * then the souls are made, then cards are dealt, because dealing needs both earlier results. The
 * three lookups are separate tables that must agree: the scripted cards of level 1 expect exactly
 * six souls, so a change to a queue there affects its cards as well.
 */
#include "LevelContent.h"

#include <string>

#include "IdCardsLevel1Stage1.h"
#include "IdCardsLevel1Stage2.h"
#include "IdCardsLevel1Stage3.h"
#include "IdCardsRandom.h"
#include "JudgeFactoryLevel1Stage1.h"
#include "JudgeFactoryLevel1Stage2.h"
#include "JudgeFactoryLevel1Stage3.h"
#include "JudgeFactoryLevel2Stage1.h"
#include "JudgeFactoryLevel2Stage2.h"
#include "JudgeFactoryLevel3Stage1.h"
#include "JudgeFactoryLevel3Stage2.h"
#include "JudgeFactoryLevel3Stage3.h"
#include "JudgeFactoryRandom.h"
#include "QueueLevel1Stage1.h"
#include "QueueRandomLong.h"
#include "QueueRandomShort.h"
#include "rules/GameError.h"

std::unique_ptr<IJudgeFactory> LevelContent::JudgeFactoryFor(int level, int stage) {
  switch (level) {
    case 1:
      if (stage == 1) return std::make_unique<JudgeFactoryLevel1Stage1>();
      if (stage == 2) return std::make_unique<JudgeFactoryLevel1Stage2>();
      if (stage == 3) return std::make_unique<JudgeFactoryLevel1Stage3>();
      return nullptr;
    case 2:
      if (stage == 1) return std::make_unique<JudgeFactoryLevel2Stage1>();
      if (stage == 2) return std::make_unique<JudgeFactoryLevel2Stage2>();
      // Level 2 ends with the rules of level 3's last stage.
      if (stage == 3) return std::make_unique<JudgeFactoryLevel3Stage3>();
      return nullptr;
    case 3:
      if (stage == 1) return std::make_unique<JudgeFactoryLevel3Stage1>();
      if (stage == 2) return std::make_unique<JudgeFactoryLevel3Stage2>();
      if (stage == 3) return std::make_unique<JudgeFactoryLevel3Stage3>();
      return nullptr;
    // Levels below 1 land here as well as those above 3, and the stage is not looked at.
    default:
      return std::make_unique<JudgeFactoryRandom>();
  }
}

std::unique_ptr<IQueueFactory> LevelContent::QueueFactoryFor(int level, int stage) {
  if (level != 1) return std::make_unique<QueueRandomLong>();
  if (stage == 1) return std::make_unique<QueueLevel1Stage1>();
  // Level 1 with a stage other than 1, even one out of range, gets the short queue.
  return std::make_unique<QueueRandomShort>();
}

std::unique_ptr<IIdCardFactory> LevelContent::IdCardFactoryFor(int level, int stage) {
  if (level == 1 && stage == 1) return std::make_unique<IdCardsLevel1Stage1>();
  if (level == 1 && stage == 2) return std::make_unique<IdCardsLevel1Stage2>();
  if (level == 1 && stage == 3) return std::make_unique<IdCardsLevel1Stage3>();
  // Also reached by level 1 with a stage outside 1 to 3, where the short queue is used with the
  // rules already in force.
  return std::make_unique<IdCardsRandom>();
}

void LevelContent::ConstructJugde(std::optional<BigJudge>& judge, int level, int stage) {
  // The old rule set is replaced only after the new one has been made; a null factory falls
  // through to the check below.
  if (std::unique_ptr<IJudgeFactory> factory = JudgeFactoryFor(level, stage)) {
    judge = factory->MakeJudge();
    return;
  }
  // Level 1, stage 4 gets past this with a rule set kept from before and fails when there is none.
  if (!judge) {
    throw GameError("no rule set for level " + std::to_string(level) + " stage " + std::to_string(stage) +
                    ": stages run from 1 to 3");
  }
}

SoulList LevelContent::CounstructQueue(CharacterBuilder& builder, int level, int stage) {
  // The factory is a temporary destroyed at the end of this statement, so what MakeQueue returns
  // must not refer back to it.
  return QueueFactoryFor(level, stage)->MakeQueue(builder);
}

SoulList LevelContent::ConstructIdCards(SoulList passers, const BigJudge& bigJudge, int level, int stage) {
  return IdCardFactoryFor(level, stage)->SetIdCards(std::move(passers), bigJudge);
}
