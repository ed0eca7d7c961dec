#pragma once
// One admission rule. Its label (ToString) is its identity everywhere: the line in the rule list, the
// name of its icon in the scene, and the key by which the halo rule is singled out.
#include <memory>
#include <string>

#include "rules/IdCard.h"

class IJudge {
 public:
  virtual ~IJudge() = default;

  // Whether the card complies with this rule.
  virtual bool Judgement(const IdCard& card) const = 0;
  // A card for which Judgement gives `good`, changing only the mark this rule governs.
  virtual IdCard HealSoul(const IdCard& card, bool good) const = 0;
  virtual std::string ToString() const = 0;
};

// Judges hold no state, so one instance may sit in any number of rule sets.
using JudgePtr = std::shared_ptr<const IJudge>;
