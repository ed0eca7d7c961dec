/*
 * Counts right verdicts in the store and settles, frame by frame, whether the hint may be drawn.
 * The count is driven by CharacterTurn's verdictGiven event; when it reaches goneAfter the whole
 * object is deactivated, and activating it again later is undone at once. Until then the frame
 * check switches just the picture and the text, so the object stays active and can bring them
 * back.
 */
#include "HintLine.h"

#include "gate/AcceptList.h"
#include "gate/CharacterTurn.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

const sg::ComponentType& HintLine::staticType() {
  static const auto type = sg::ComponentType::of<HintLine>("HintLine", [](sg::Fields<HintLine>& f) {
    f.field("goneAfter", &HintLine::goneAfter, sg::kNotNegative);
    f.field("rules", &HintLine::rules);
    f.field("covers", &HintLine::covers);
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

// Wrong verdicts leave the count alone, and it stops rising once learned. With goneAfter at 3, a
// stored 2 becomes 3, passes the second Learned() and the hint leaves.
void HintLine::Judged(bool right) {
  if (!right || Learned()) return;
  sg::Prefs::setInt(HINT_KEY, sg::Prefs::getInt(HINT_KEY) + 1);
  if (!Learned()) return;
  // Saved at once: a player who quits right now must not be taught again next time.
  sg::Prefs::save();
  gameObject().setActive(false);
}

bool HintLine::under(const sg::GameObject& other) const {
  const sg::UiRect* mine = getComponent<sg::UiRect>();
  const sg::UiRect* theirs = other.getComponent<sg::UiRect>();
  if (!mine || !theirs || !other.activeInHierarchy()) return false;
  const sg::World& w = sg::World::current();
  const glm::vec4 a = mine->screenRect(w.screenWidth(), w.screenHeight());
  const glm::vec4 b = theirs->screenRect(w.screenWidth(), w.screenHeight());
  // x and y are a corner, z and w the size. The comparisons are strict, so rectangles that merely
  // touch do not overlap: one from 0 to 100 and one starting at 100 fail on 100 < 100.
  return a.z > 0.0f && a.w > 0.0f && b.z > 0.0f && b.w > 0.0f && a.x < b.x + b.z && b.x < a.x + a.z &&
         a.y < b.y + b.w && b.y < a.y + a.w;
}

void HintLine::onFrame() {
  const AcceptList* list = rules.get();
  // Hidden() alone is not enough: a panel told to tuck away may still be sliding across the hint's
  // place.
  bool visible = !list || (list->Hidden() && !under(list->gameObject()));
  for (const sg::Handle<sg::GameObject>& cover : covers)
    if (const sg::GameObject* o = cover.get(); o && under(*o)) visible = false;
  show(visible);
}

void HintLine::show(bool visible) {
  if (visible == shown_) return;
  shown_ = visible;
  if (auto* image = gameObject().getComponent<sg::Image>()) image->setEnabled(visible);
  if (auto* text = gameObject().getComponentInChildren<sg::Text>()) text->setEnabled(visible);
}
