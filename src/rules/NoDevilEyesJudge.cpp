/*
 * Passes cards whose devil eyes mark is false; a flip carries the identity and the other four
 * marks over.
 */
#include "rules/NoDevilEyesJudge.h"

bool NoDevilEyesJudge::Judgement(const IdCard& card) const { return !card.devilEyes(); }

std::string NoDevilEyesJudge::ToString() const { return "No Devil Eyes"; }

IdCard NoDevilEyesJudge::Flipped(const IdCard& c) const {
  return IdCard(c.name(), c.age(), c.gender(), c.horns(), c.tail(), !c.devilEyes(), c.crimes(), c.halo());
}
