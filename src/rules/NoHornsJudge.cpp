/*
 * Passes cards whose horns mark is false; a flip carries the identity and the other four marks
 * over.
 */
#include "rules/NoHornsJudge.h"

bool NoHornsJudge::Judgement(const IdCard& card) const { return !card.horns(); }

std::string NoHornsJudge::ToString() const { return "No Horns"; }

IdCard NoHornsJudge::Flipped(const IdCard& c) const {
  return IdCard(c.name(), c.age(), c.gender(), !c.horns(), c.tail(), c.devilEyes(), c.crimes(), c.halo());
}
