/*
 * Judges a card by its halo mark and pairs a broken verdict with a written deed.
 */
#include "rules/HaloJudge.h"

#include "rules/TextHandler.h"

bool HaloJudge::Judgement(const IdCard& card) const { return card.halo(); }

IdCard HaloJudge::HealSoul(const IdCard& card, bool good) const {
  IdCard result = FlagJudge::HealSoul(card, good);
  // Comes after the base healing, because a flipped card is rebuilt with empty deed text.
  if (!good) result.SetCrime(TextHandler::GetActs(true));
  return result;
}

std::string HaloJudge::ToString() const { return kLabel; }

IdCard HaloJudge::Flipped(const IdCard& c) const {
  return IdCard(c.name(), c.age(), c.gender(), c.horns(), c.tail(), c.devilEyes(), c.crimes(), !c.halo());
}
