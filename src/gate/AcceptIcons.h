#pragma once
// The row of rule icons; each icon's object is named after the label of the rule it stands for.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Image.h"
#include "rules/BigJudge.h"

class AcceptIcons : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  std::vector<sg::Handle<sg::Image>> icons;

  // Shows exactly the icons whose names are labels of the set's rules.
  void SetIcons(const BigJudge& judge);

 protected:
  void onFirstRun() override;

 private:
  void hideAll();
};
