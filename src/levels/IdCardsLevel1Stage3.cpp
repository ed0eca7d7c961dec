/*
 * Differs from stage 2 only in the positions and deeds handed to ScriptedDeeds, whose indexes must
 * agree.
 */
#include "IdCardsLevel1Stage3.h"

#include "IdCardSteps.h"

SoulList IdCardsLevel1Stage3::SetIdCards(SoulList characters, const BigJudge& judge) {
  return IdCardSteps::ScriptedDeeds(
      std::move(characters), judge, {2, 5},
      {"Loves birds", "Respects Chinese", "Crazy feminist", "Likes drawing", "Vegetarian", "Was a criminal"});
}
