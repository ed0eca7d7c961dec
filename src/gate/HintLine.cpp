#include "HintLine.h"

#include "gate/AcceptList.h"
#include "gate/CharacterTurn.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

const sg::ComponentType& HintLine::staticType() {
  static const auto type = sg::ComponentType::of<HintLine>("HintLine", [](sg::Fields<HintLine>& f) {
    f.field("goneAfter", &HintLine::goneAfter, sg::kNotNegative);
    f.field("rules", &HintLine::rules);
    f.observe("learned", [](const HintLine& h) { return h.Learned(); });
  });
  return type;
}

bool HintLine::Learned() const { return sg::Prefs::getInt(HINT_KEY) >= goneAfter; }

void HintLine::onCreated() { CharacterTurn::verdictGiven.add(this, &HintLine::Judged); }

// The intro shows the hint by activating its object; a player who has learned the game never sees it.
void HintLine::onEnabled() {
  if (Learned()) gameObject().setActive(false);
}

void HintLine::Judged(bool right) {
  if (!right || Learned()) return;
  sg::Prefs::setInt(HINT_KEY, sg::Prefs::getInt(HINT_KEY) + 1);
  if (!Learned()) return;
  // Saved at once: a player who quits right now must not be taught again next time.
  sg::Prefs::save();
  gameObject().setActive(false);
}

void HintLine::onFrame() {
  const AcceptList* list = rules.get();
  show(!list || list->Hidden());
}

void HintLine::show(bool visible) {
  if (visible == shown_) return;
  shown_ = visible;
  if (auto* image = gameObject().getComponent<sg::Image>()) image->setEnabled(visible);
  if (auto* text = gameObject().getComponentInChildren<sg::Text>()) text->setEnabled(visible);
}
