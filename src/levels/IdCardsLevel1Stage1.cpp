/*
 * Deals good cards, replaces two with bad ones, then writes the fixed names and hides the deed
 * line soul by soul.
 */
#include "IdCardsLevel1Stage1.h"

#include <array>
#include <string>
#include <string_view>

#include "IdCardSteps.h"
#include "rules/GameError.h"

SoulList IdCardsLevel1Stage1::SetIdCards(SoulList characters, const BigJudge& judge) {
  static constexpr std::array<std::string_view, IdCardSteps::kScriptedCount> names{
      "Barry Stewart", "Emily Hamphrey", "Doris Dutton", "Julian Sims", "Anthony Mathew", "Candice Cramer"};
  IdCardSteps::GoodCards(characters, judge);
  IdCardSteps::BadCards(characters, judge, {1, 3});
  // Names are matched by position, so their order must follow the queue's. This check comes before
  // the first name is written but after the cards are dealt.
  if (characters.size() != names.size()) throw GameError("Name's count not equal characters count");
  for (size_t i = 0; i < characters.size(); ++i) {
    soulAt(characters, i).SetName(std::string(names[i]));
    soulAt(characters, i).ShowCrime(false);
  }
  return characters;
}
