/*
 * Supplies the bad positions and the deed texts; ScriptedDeeds does the work.
 */
#include "IdCardsLevel1Stage2.h"

#include "IdCardSteps.h"

SoulList IdCardsLevel1Stage2::SetIdCards(SoulList characters, const BigJudge& judge) {
  // Positions and deeds are tied by index, so moving a deed means changing the position list too.
  return IdCardSteps::ScriptedDeeds(std::move(characters), judge, {0, 4, 5},
                                    {"Worships Satan", "Loves cats", "Stole an icecream from a kid once",
                                     "Respects Americans", "Racist", "Was a criminal"});
}
