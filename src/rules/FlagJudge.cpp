/*
 * Heals a card with at most one flip of a two-state mark.
 */
#include "rules/FlagJudge.h"

IdCard FlagJudge::HealSoul(const IdCard& card, bool good) const {
  if (Judgement(card) == good) return card;
  return Flipped(card);
}
