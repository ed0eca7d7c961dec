#pragma once
// Helpers shared by the rule tests: the set of labels a card breaks, and whether a deed is a bad one.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "rules/BigJudge.h"
#include "rules/IdCard.h"
#include "rules/TextHandler.h"

namespace rules_testing {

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
