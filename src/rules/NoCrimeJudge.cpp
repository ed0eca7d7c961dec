/*
 * Passes cards whose crimes mark is false; a flip carries the identity and the other four marks
 * over.
 */
#include "rules/NoCrimeJudge.h"

bool NoCrimeJudge::Judgement(const IdCard& card) const { return !card.crimes(); }

std::string NoCrimeJudge::ToString() const { return "No Crimes"; }

IdCard NoCrimeJudge::Flipped(const IdCard& c) const {
  return IdCard(c.name(), c.age(), c.gender(), c.horns(), c.tail(), c.devilEyes(), !c.crimes(), c.halo());
}
