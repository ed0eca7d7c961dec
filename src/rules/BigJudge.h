#pragma once
// The admission rules of one queue, in the order they were added. It gives the verdict on a card and
// makes the cards of good souls (passing every rule) and bad souls (breaking one chosen or random rule,
// the halo rule treated apart). Sampling and the verdict never change the set.
#include <vector>

#include "rules/IJudge.h"
#include "rules/IdCard.h"

class BigJudge {
 public:
  BigJudge() = default;

  // Appends the rule; the same rule, or two with one label, may be added more than once.
  // A null rule is refused (std::invalid_argument): every later verdict would fail on it.
  void AddJudge(JudgePtr judge);
  // The list itself, so rules added later are visible through a reference taken earlier.
  const std::vector<JudgePtr>& GetJudges() const { return judges; }

  // The verdict: true sends the soul to heaven. An empty set admits everyone.
  bool MakeJugde(const IdCard& card) const;
  // A card passing every rule (`good`), or breaking every rule and then healed back down to one random
  // broken plain rule (the halo rule, when present, stays broken).
  IdCard Sample(bool good) const;
  // As Sample(good), but a bad card breaks the rule at position `id` of this set. On a non-empty set a
  // position outside [0, count) throws std::out_of_range.
  IdCard Sample(bool good, int id) const;

  // Whether the set holds a rule with the label of `judgeHave` (labels, not objects, are compared).
  static bool HasJudge(const BigJudge& bigJudge, const IJudge& judgeHave);

 private:
  IdCard SetOneSin(IdCard card) const;
  IdCard SetOneSin(IdCard card, int id) const;
  // Every rule in list order heals the card towards `good`.
  static IdCard HealAll(IdCard card, const std::vector<JudgePtr>& rules, bool good);

  std::vector<JudgePtr> judges;
};
