#include "rules/BigJudge.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/Random.h"
#include "rules/HaloJudge.h"

namespace {

bool isHalo(const JudgePtr& judge) { return HaloJudge::Is(*judge); }

}  // namespace

void BigJudge::AddJudge(JudgePtr judge) {
  if (!judge) throw std::invalid_argument("BigJudge::AddJudge: the rule is null");
  judges.push_back(std::move(judge));
}

bool BigJudge::MakeJugde(const IdCard& card) const {
  return std::all_of(judges.begin(), judges.end(), [&card](const JudgePtr& j) { return j->Judgement(card); });
}

IdCard BigJudge::Sample(bool good) const {
  IdCard card = HealAll(IdCard(), judges, good);
  return good ? card : SetOneSin(std::move(card));
}

IdCard BigJudge::Sample(bool good, int id) const {
  IdCard card = HealAll(IdCard(), judges, good);
  return good ? card : SetOneSin(std::move(card), id);
}

bool BigJudge::HasJudge(const BigJudge& bigJudge, const IJudge& judgeHave) {
  const std::string label = judgeHave.ToString();
  return std::any_of(bigJudge.judges.begin(), bigJudge.judges.end(),
                     [&label](const JudgePtr& j) { return j->ToString() == label; });
}

// The card arrives breaking every rule. One plain rule, drawn at random, stays broken; the others are
// healed. The halo rule is never healed here, so a halo set always yields bad cards without a halo.
// With fewer than two plain rules there is nothing to choose between and the card stays as it came.
IdCard BigJudge::SetOneSin(IdCard card) const {
  std::vector<JudgePtr> rules = judges;
  std::erase_if(rules, isHalo);
  if (rules.size() < 2) return card;
  rules.erase(rules.begin() + sg::Random::range(0, static_cast<int>(rules.size())));
  return HealAll(std::move(card), rules, true);
}

// The card arrives breaking every rule. The rule at `id` stays broken; every other rule is healed, then
// the halo rule (if it is not the chosen one) is broken again, which also gives the card a bad deed.
IdCard BigJudge::SetOneSin(IdCard card, int id) const {
  std::vector<JudgePtr> rules = judges;
  if (rules.empty()) return card;
  if (id < 0 || static_cast<size_t>(id) >= rules.size()) {
    throw std::out_of_range("rule index " + std::to_string(id) + " is outside the rule set of " +
                            std::to_string(rules.size()));
  }
  rules.erase(rules.begin() + id);
  card = HealAll(std::move(card), rules, true);
  for (const JudgePtr& rule : rules)
    if (isHalo(rule)) card = rule->HealSoul(card, false);
  return card;
}

IdCard BigJudge::HealAll(IdCard card, const std::vector<JudgePtr>& rules, bool good) {
  for (const JudgePtr& rule : rules) card = rule->HealSoul(card, good);
  return card;
}
