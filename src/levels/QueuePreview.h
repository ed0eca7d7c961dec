#pragma once
// Development scenes only: builds the queue of one (level, stage) the way the gate does (rule set,
// souls, cards), stands the souls side by side facing +z (turned by `turn`), and writes the rules and each
// soul's card to text widgets, so the souls' marks can be checked against their cards at a glance. It needs a
// CharacterBuilder on its own object and a Painter in the scene.
#include <string>
#include <vector>

#include "SoulList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Text.h"

class QueuePreview : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  int level = 4;
  int stage = 1;
  // Distance between neighbouring souls, in scene units.
  float spacing = 0.55f;
  // Degrees every soul is turned about the vertical from facing +z, so that tails behind show.
  float turn = 0.0f;
  // "Level L, stage S: <rules>".
  sg::Handle<sg::Text> rulesText;
  // One per soul, in queue order: the soul's name, verdict and marks.
  std::vector<sg::Handle<sg::Text>> cardTexts;

 protected:
  void onFirstRun() override;

 private:
  static std::string describe(const IdCard& card, bool heaven);

  SoulList souls;
  std::vector<std::string> rules;
};
