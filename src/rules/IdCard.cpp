/*
 * Builds a card from its identity and five marks, leaving the deed text and visibility at their
 * defaults.
 */
#include "rules/IdCard.h"

IdCard::IdCard(std::string name, int age, Gender gender, bool horns, bool tail, bool devilEyes, bool crimes,
               bool halo)
    : name_(std::move(name)),
      age_(age),
      gender_(gender),
      horns_(horns),
      tail_(tail),
      devilEyes_(devilEyes),
      crimes_(crimes),
      halo_(halo) {}
