/*
 * Shows the icons of the rules in force by matching object names with rule labels, then spreads
 * the visible ones in a row. onFirstRun registers the component in LinkManager, where
 * CharacterTurn waits for it, and hides the icons until SetIcons is called.
 */
#include "AcceptIcons.h"

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiRect.h"
#include "registry/LinkManager.h"

const sg::ComponentType& AcceptIcons::staticType() {
  static const auto type = sg::ComponentType::of<AcceptIcons>("AcceptIcons", [](sg::Fields<AcceptIcons>& f) {
    f.field("icons", &AcceptIcons::icons);
    f.field("spacing", &AcceptIcons::spacing);
  });
  return type;
}

void AcceptIcons::onFirstRun() {
  LinkManager::acceptIcons = sg::Handle<AcceptIcons>(this);
  hideAll();
}

void AcceptIcons::hideAll() {
  for (const auto& icon : icons)
    if (icon) icon->gameObject().setActive(false);
}

void AcceptIcons::SetIcons(const BigJudge& judge) {
  hideAll();
  for (const auto& icon : icons) {
    if (!icon) continue;
    for (const JudgePtr& rule : judge.GetJudges())
      if (icon->gameObject().name() == rule->ToString()) icon->gameObject().setActive(true);
  }
  centreShown();
}

void AcceptIcons::centreShown() {
  if (spacing <= 0.0f) return;
  std::vector<sg::UiRect*> shown;
  for (const auto& icon : icons)
    if (icon && icon->gameObject().activeSelf())
      if (sg::UiRect* rect = icon->gameObject().getComponent<sg::UiRect>()) shown.push_back(rect);
  // At a spacing of 100, three icons stand at -100, 0 and 100, and two at -50 and 50. Only x is
  // written, so each icon keeps its height.
  const float first = -spacing * float(shown.size() - 1) / 2.0f;
  for (size_t i = 0; i < shown.size(); ++i) shown[i]->anchoredPosition.x = first + spacing * float(i);
}
