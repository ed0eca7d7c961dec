/*
 * Passes cards whose tail mark is false; a flip keeps the identity and the other marks.
 */
#include "rules/NoTailJudge.h"

bool NoTailJudge::Judgement(const IdCard& card) const { return !card.tail(); }

std::string NoTailJudge::ToString() const { return "No Tails"; }

IdCard NoTailJudge::Flipped(const IdCard& c) const {
  return IdCard(c.name(), c.age(), c.gender(), c.horns(), !c.tail(), c.devilEyes(), c.crimes(), c.halo());
}
