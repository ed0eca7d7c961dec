/*
 * Picks the bad positions first, deals everyone a good card, then replaces the cards at the picked
 * positions and names everybody. The bad souls use up a shrinking list of plain rules before
 * falling back to the rule set's own choice.
 */
#include "IdCardsRandom.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "IdCardSteps.h"
#include "platform/core/Random.h"
#include "rules/GameError.h"
#include "rules/HaloJudge.h"

SoulList IdCardsRandom::SetIdCards(SoulList passers, const BigJudge& judge) {
  if (passers.size() < kBadSouls) {
    throw GameError("a random queue needs at least " + std::to_string(kBadSouls) +
                    " souls for its bad ones, got " + std::to_string(passers.size()));
  }
  std::array<int, kBadSouls> bad{};
  for (size_t slot = 0; slot < kBadSouls; ++slot) {
    // Redraws until the position differs from those in earlier slots: after 3 and 7, another 3 is
    // thrown back. Without the size check above, too short a queue would loop here forever.
    do {
      bad[slot] = sg::Random::range(0, int(passers.size()));
    } while (std::find(bad.begin(), bad.begin() + slot, bad[slot]) != bad.begin() + slot);
  }

  IdCardSteps::GoodCards(passers, judge);

  std::vector<int> plainRules;
  const auto& rules = judge.GetJudges();
  for (size_t i = 0; i < rules.size(); ++i)
    if (!HaloJudge::Is(*rules[i])) plainRules.push_back(int(i));

  for (int position : bad) {
    CharacterProperties& soul = soulAt(passers, size_t(position));
    // With three plain rules the fourth bad soul lands here; with Halos alone, all four do.
    if (plainRules.empty()) {
      soul.SetIdCard(judge.Sample(false));
      continue;
    }
    const auto pick = plainRules.begin() + sg::Random::range(0, int(plainRules.size()));
    const int id = *pick;
    // The id is copied out first because erase invalidates pick. The stored values are indexes
    // into the full rule list, so removing one leaves the others correct.
    plainRules.erase(pick);
    soul.SetIdCard(judge.Sample(false, id));
  }

  IdCardSteps::RandomNames(passers);
  return passers;
}
