#pragma once
// Shows a level as "LEVEL n"; with autoSet it shows the saved level when it first runs.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Text.h"

class LevelText : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  bool autoSet = false;
  sg::Handle<sg::Text> text;

  void SetLevel(int level);
  void AutoSet();

 protected:
  void onFirstRun() override;

 private:
  sg::Text* widget();
};
