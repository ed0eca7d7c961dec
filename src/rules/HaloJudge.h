#pragma once
// The rule "Halos": only a soul wearing a halo may enter heaven. A card made to break it also gets a
// random bad deed, so the player has a reason to read on the card why the soul lacks its halo.
#include "rules/FlagJudge.h"

class HaloJudge : public FlagJudge {
 public:
  // Its label, by which the rule sets single the halo rule out.
  static constexpr const char* kLabel = "Halos";
  static bool Is(const IJudge& judge) { return judge.ToString() == kLabel; }

  bool Judgement(const IdCard& card) const override;
  // As every judge; with `good` false a fresh bad deed replaces the deed text even when the card already
  // broke the rule. The deed line's visibility is left as it was.
  IdCard HealSoul(const IdCard& card, bool good) const override;
  std::string ToString() const override;

 protected:
  IdCard Flipped(const IdCard& card) const override;
};
