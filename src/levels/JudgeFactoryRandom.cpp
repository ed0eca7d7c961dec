/*
 * Starts from all five rules and removes random ones, so the survivors keep their listed order.
 */
#include "JudgeFactoryRandom.h"

#include <memory>
#include <vector>

#include "platform/core/Random.h"
#include "rules/HaloJudge.h"
#include "rules/NoCrimeJudge.h"
#include "rules/NoDevilEyesJudge.h"
#include "rules/NoHornsJudge.h"
#include "rules/NoTailJudge.h"

BigJudge JudgeFactoryRandom::MakeJudge() {
  std::vector<JudgePtr> candidates{std::make_shared<NoCrimeJudge>(), std::make_shared<NoDevilEyesJudge>(),
                                   std::make_shared<NoHornsJudge>(), std::make_shared<NoTailJudge>(),
                                   std::make_shared<HaloJudge>()};
  // The upper bound is excluded: with five candidates two are always dropped.
  const int drop = sg::Random::range(2, int(candidates.size()) - 2);
  // The size is read again for each draw, as the list shrinks. Drawing index 1 and then index 3
  // removes devil eyes and halos, which leaves crime, horns and tail.
  for (int i = 0; i < drop; ++i)
    candidates.erase(candidates.begin() + sg::Random::range(0, int(candidates.size())));
  BigJudge judge;
  for (JudgePtr& rule : candidates) judge.AddJudge(std::move(rule));
  return judge;
}
