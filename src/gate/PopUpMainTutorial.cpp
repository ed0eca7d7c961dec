/*
 * Removes the tutorial popup, either as soon as it is enabled, if the store already has "Stuff0",
 * or after enough clicks. The flag written on closing is not what onEnabled looks at.
 */
#include "PopUpMainTutorial.h"

#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/store/Prefs.h"

const sg::ComponentType& PopUpMainTutorial::staticType() {
  static const auto type =
      sg::ComponentType::of<PopUpMainTutorial>("PopUpMainTutorial", [](sg::Fields<PopUpMainTutorial>& f) {
        f.field("clickCount", &PopUpMainTutorial::clickCount, sg::kNotNegative);
        f.field("DEBUG_MODE", &PopUpMainTutorial::DEBUG_MODE);
        f.method("OnClick", &PopUpMainTutorial::OnClick);
        f.method("DestroyImmid", &PopUpMainTutorial::DestroyImmid);
      });
  return type;
}

void PopUpMainTutorial::onEnabled() {
  if (sg::Prefs::hasKey("Stuff0") && !DEBUG_MODE) sg::World::current().destroy(&gameObject());
}

// Counts down from the scene's value: 3 goes to 2, 1, 0 and closes on the third click. A starting
// value of 0 closes on the first.
void PopUpMainTutorial::OnClick() {
  --clickCount;
  if (clickCount <= 0) DestroyImmid();
}

void PopUpMainTutorial::DestroyImmid() {
  sg::Prefs::setInt(MAIN_TUTORIAL, 1);
  sg::World::current().destroy(&gameObject());
}
