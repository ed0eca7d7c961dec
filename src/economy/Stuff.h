#pragma once
// One decoration item of God's room: its variants, all standing where the item stands, and its cash cost.
// At most one variant is shown.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class Stuff : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  std::vector<sg::Handle<sg::GameObject>> variants;
  int cost = 0;

  // Hides every variant, then shows variant `index`. An index outside `variants` shows nothing and
  // returns false.
  bool SetVariant(int index);
  void Disable();
  // The first variant: it marks where the item stands whatever variant is shown. Null without variants.
  sg::GameObject* GetActive() const;
};
