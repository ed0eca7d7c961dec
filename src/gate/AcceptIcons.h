#pragma once
// The row of rule icons; each icon's object is named after the label of the rule it stands for. With a
// `spacing`, the shown icons stand in one row centred on the row's middle, `spacing` apart (reference
// units between centres), so rules not in force leave no gaps.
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

  // Shows exactly the icons whose names are labels of the set's rules.
  void SetIcons(const BigJudge& judge);

 protected:
  void onFirstRun() override;

 private:
  void hideAll();
  void centreShown();
};
