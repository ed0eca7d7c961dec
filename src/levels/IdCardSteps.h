#pragma once
// Steps the card factories share. Positions past the end of the list fail with std::out_of_range at
// the first missing one; whatever was set before stays.
#include <array>
#include <initializer_list>
#include <string_view>

#include "SoulList.h"
#include "rules/BigJudge.h"

class IdCardSteps {
 public:
  IdCardSteps() = delete;

  static constexpr size_t kScriptedCount = 6;
  using Deeds = std::array<std::string_view, kScriptedCount>;

  // Every soul, in order, gets a card passing every rule.
  static void GoodCards(const SoulList& souls, const BigJudge& judge);
  // The souls at `positions`, in that order, get a card breaking a rule chosen by the rule set.
  static void BadCards(const SoulList& souls, const BigJudge& judge, std::initializer_list<size_t> positions);
  // Every soul, in order, gets a random name of its own gender.
  static void RandomNames(const SoulList& souls);
  // Soul i gets deed i. A list of another length fails first with "Crimes count not equal characters
  // count".
  static void SetDeeds(const SoulList& souls, const Deeds& deeds);
  // Level 1 stages 2 and 3: good cards, the bad ones at `badPositions`, random names, fixed deeds.
  static SoulList ScriptedDeeds(SoulList souls, const BigJudge& judge,
                                std::initializer_list<size_t> badPositions, const Deeds& deeds);
};
