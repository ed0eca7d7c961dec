/*
 * Writes cards, names and deeds onto souls in place. The list is const but its souls are not:
 * soulAt gives write access to the soul itself. ScriptedDeeds chains the steps, and their order
 * matters because a later step overwrites what an earlier one set.
 */
#include "IdCardSteps.h"

#include <string>

#include "rules/GameError.h"
#include "rules/TextHandler.h"

void IdCardSteps::GoodCards(const SoulList& souls, const BigJudge& judge) {
  for (size_t i = 0; i < souls.size(); ++i) soulAt(souls, i).SetIdCard(judge.Sample(true));
}

void IdCardSteps::BadCards(const SoulList& souls, const BigJudge& judge,
                           std::initializer_list<size_t> positions) {
  // Replaces a card given earlier, so GoodCards has to run before this; the other way round it
  // would wipe out the bad cards.
  for (size_t position : positions) soulAt(souls, position).SetIdCard(judge.Sample(false));
}

void IdCardSteps::RandomNames(const SoulList& souls) {
  for (size_t i = 0; i < souls.size(); ++i) {
    CharacterProperties& soul = soulAt(souls, i);
    soul.SetName(TextHandler::GetName(soul.gender));
  }
}

void IdCardSteps::SetDeeds(const SoulList& souls, const Deeds& deeds) {
  // Checked before the first write, so a wrong count changes no deed, though cards and names from
  // earlier steps stay.
  if (souls.size() != deeds.size()) throw GameError("Crimes count not equal characters count");
  for (size_t i = 0; i < souls.size(); ++i) soulAt(souls, i).SetCrime(std::string(deeds[i]));
}

SoulList IdCardSteps::ScriptedDeeds(SoulList souls, const BigJudge& judge,
                                    std::initializer_list<size_t> badPositions, const Deeds& deeds) {
  GoodCards(souls, judge);
  BadCards(souls, judge, badPositions);
  RandomNames(souls);
  // The fixed deed replaces whatever the sampling left; the deed line stays shown.
  SetDeeds(souls, deeds);
  return souls;
}
