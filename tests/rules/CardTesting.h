#pragma once
// Helpers shared by the rule tests: the judge of a label, the set of labels a card breaks, and whether a
// deed is a bad one.
#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/BigJudge.h"
#include "rules/HaloJudge.h"
#include "rules/IdCard.h"
#include "rules/NoCrimeJudge.h"
#include "rules/NoDevilEyesJudge.h"
#include "rules/NoHornsJudge.h"
#include "rules/NoTailJudge.h"
#include "rules/TextHandler.h"

namespace rules_testing {

// A new judge whose label is `label`.
inline JudgePtr judgeFor(const std::string& label) {
  if (label == "No Horns") return std::make_shared<NoHornsJudge>();
  if (label == "No Tails") return std::make_shared<NoTailJudge>();
  if (label == "No Devil Eyes") return std::make_shared<NoDevilEyesJudge>();
  if (label == "No Crimes") return std::make_shared<NoCrimeJudge>();
  if (label == "Halos") return std::make_shared<HaloJudge>();
  throw std::invalid_argument("no judge is labelled " + label);
}

inline std::set<std::string> brokenLabels(const std::vector<JudgePtr>& rules, const IdCard& card) {
  std::set<std::string> broken;
  for (const JudgePtr& rule : rules)
    if (!rule->Judgement(card)) broken.insert(rule->ToString());
  return broken;
}

inline bool isBadDeed(const std::string& deed) {
  return std::find(TextHandler::badActs.begin(), TextHandler::badActs.end(), deed) !=
         TextHandler::badActs.end();
}

inline bool isGoodDeed(const std::string& deed) {
  return std::find(TextHandler::goodActs.begin(), TextHandler::goodActs.end(), deed) !=
         TextHandler::goodActs.end();
}

}  // namespace rules_testing
