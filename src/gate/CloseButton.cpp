/*
 * Switches a panel and two lists of objects on and off for buttons, which reach it through the
 * method names registered here. Empty entries in the lists are skipped.
 */
#include "CloseButton.h"

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

const sg::ComponentType& CloseButton::staticType() {
  static const auto type = sg::ComponentType::of<CloseButton>("CloseButton", [](sg::Fields<CloseButton>& f) {
    f.field("active", &CloseButton::active);
    f.field("disable", &CloseButton::disable);
    f.field("alwayseDisableOnShow", &CloseButton::alwayseDisableOnShow);
    f.method("Close", &CloseButton::Close);
    f.method("OpenOnly", &CloseButton::OpenOnly);
  });
  return type;
}

void CloseButton::Close() {
  sg::GameObject* panel = active.get();
  if (!panel) return;
  const bool shown = panel->activeSelf();
  // `shown` is the state before the flip: closing an open panel brings these objects back, opening
  // a closed one hides them.
  for (const auto& o : disable)
    if (o) o->setActive(shown);
  panel->setActive(!shown);
  if (panel->activeSelf())
    for (const auto& o : alwayseDisableOnShow)
      if (o) o->setActive(false);
}

void CloseButton::OpenOnly() {
  for (const auto& o : disable)
    if (o) o->setActive(false);
  if (sg::GameObject* panel = active.get()) panel->setActive(true);
}
