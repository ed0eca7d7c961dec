#pragma once
// The row of rule icons; each icon's object is named after the label of the rule it stands for. With a
// `spacing`, the shown icons stand in one row centred on the row's middle, `spacing` apart (reference
// units between centres), in the order of the rule list, so rules not in force leave no gaps. An icon's
// child named "Tag" is its NEW tag, shown for a rule new at this stage.
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Image.h"
#include "rules/BigJudge.h"

class AcceptIcons : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  std::vector<sg::Handle<sg::Image>> icons;
  float spacing = 0.0f;  // 0 leaves every icon where the scene put it

  // The labels of `now`'s rules that `before` (the previous stage's rules) lacks, in `now`'s order; none
  // without a previous stage.
  static std::vector<std::string> NewRules(const BigJudge& now, const std::optional<BigJudge>& before);

  // Shows exactly the icons whose names are labels of the set's rules, in the set's order.
  void SetIcons(const BigJudge& judge);
  // Tags the icons of these labels as new, and only those.
  void MarkNew(const std::vector<std::string>& labels);

 protected:
  void onFirstRun() override;

 private:
  void hideAll();
  void centreShown(const BigJudge& judge);
};
