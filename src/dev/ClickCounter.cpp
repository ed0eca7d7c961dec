/*
 * Adds one to a running count on each Click and writes the total into the linked text; the count
 * still goes up when the label handle resolves to nothing.
 */
#include "ClickCounter.h"

#include "platform/scene/Fields.h"

namespace dev {

const sg::ComponentType& ClickCounter::staticType() {
  static const auto type =
      sg::ComponentType::of<ClickCounter>("ClickCounter", [](sg::Fields<ClickCounter>& f) {
        f.field("clicks", &ClickCounter::clicks, sg::kNotNegative);
        f.field("label", &ClickCounter::label);
        f.method("Click", &ClickCounter::Click);
      });
  return type;
}

void ClickCounter::Click() {
  ++clicks;
  if (sg::Text* text = label.get()) text->text = "Clicks: " + std::to_string(clicks);
}

}  // namespace dev
