/*
 * Finds the words for a wrong verdict and shows them on the events of CharacterTurn. Reason is
 * static and touches no component, while Explain and Clear are the handlers that switch all
 * children together, which is why Shown needs to look at the first child only.
 */
#include "VerdictLine.h"

#include "gate/CharacterTurn.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

const sg::ComponentType& VerdictLine::staticType() {
  static const auto type = sg::ComponentType::of<VerdictLine>("VerdictLine", [](sg::Fields<VerdictLine>& f) {
    f.field("text", &VerdictLine::text);
    f.observe("shown", [](const VerdictLine& v) { return v.Shown(); });
  });
  return type;
}

std::string VerdictLine::Reason(const BigJudge& rules, const IdCard& card, bool toHeaven) {
  if (rules.MakeJugde(card) == toHeaven) return "";
  // The verdict is already known to be wrong here, so a soul sent to hell is one the rules would
  // have passed.
  if (!toHeaven) return INNOCENT;
  // The first broken rule wins: under "No Horns", "No Tails", a soul with both marks is told "No
  // Horns".
  for (const JudgePtr& rule : rules.GetJudges())
    if (!rule->Judgement(card)) return rule->ToString();
  return "";
}

// The line's own object stays active, so that it hears every verdict; what shows is its children.
void VerdictLine::onCreated() {
  CharacterTurn::mistakeMade.add(this, &VerdictLine::Explain);
  CharacterTurn::pauseEnded.add(this, &VerdictLine::Clear);
  // Hides the children at creation, even if the scene has them active.
  Clear();
}

bool VerdictLine::Shown() const {
  const sg::GameObject* first = gameObject().childCount() > 0 ? gameObject().child(0) : nullptr;
  return first && first->activeSelf();
}

void VerdictLine::Explain(const std::string& reason) {
  if (sg::Text* t = text.get()) t->text = reason;
  for (int i = 0; i < gameObject().childCount(); ++i) gameObject().child(i)->setActive(true);
}

void VerdictLine::Clear() {
  for (int i = 0; i < gameObject().childCount(); ++i) gameObject().child(i)->setActive(false);
}
