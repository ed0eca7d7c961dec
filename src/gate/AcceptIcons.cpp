/*
 * Decides which rule icons are active by comparing their object names with rule labels, then
 * spaces the active ones around the middle. SetIcons does both and also clears the NEW tags, so
 * MarkNew has to follow it, with the labels that NewRules found.
 */
#include "AcceptIcons.h"

#include <algorithm>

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
  // CharacterTurn::SetIconsUI keeps looking for this handle and fills the row once it is set.
  LinkManager::acceptIcons = sg::Handle<AcceptIcons>(this);
  hideAll();
}

void AcceptIcons::hideAll() {
  for (const auto& icon : icons)
    if (icon) icon->gameObject().setActive(false);
}

std::vector<std::string> AcceptIcons::NewRules(const BigJudge& now, const std::optional<BigJudge>& before) {
  std::vector<std::string> fresh;
  if (!before) return fresh;
  for (const JudgePtr& rule : now.GetJudges())
    if (!BigJudge::HasJudge(*before, *rule)) fresh.push_back(rule->ToString());
  return fresh;
}

void AcceptIcons::SetIcons(const BigJudge& judge) {
  hideAll();
  for (const auto& icon : icons) {
    if (!icon) continue;
    for (const JudgePtr& rule : judge.GetJudges())
      if (icon->gameObject().name() == rule->ToString()) icon->gameObject().setActive(true);
  }
  centreShown(judge);
  MarkNew({});
}

void AcceptIcons::MarkNew(const std::vector<std::string>& labels) {
  for (const auto& icon : icons) {
    if (!icon) continue;
    sg::GameObject& o = icon->gameObject();
    if (sg::GameObject* tag = o.find("Tag"))
      tag->setActive(std::find(labels.begin(), labels.end(), o.name()) != labels.end());
  }
}

// The icons stand in the order the rules are listed in, which is the rule set's.
void AcceptIcons::centreShown(const BigJudge& judge) {
  if (spacing <= 0.0f) return;
  // Each rect is taken once: two rules with the same label would otherwise give one icon two
  // places and leave a gap in the row.
  std::vector<sg::UiRect*> shown;
  for (const JudgePtr& rule : judge.GetJudges())
    for (const auto& icon : icons)
      if (icon && icon->gameObject().activeSelf() && icon->gameObject().name() == rule->ToString())
        if (sg::UiRect* rect = icon->gameObject().getComponent<sg::UiRect>())
          if (std::find(shown.begin(), shown.end(), rect) == shown.end()) shown.push_back(rect);
  // Three icons with a spacing of 100 stand at -100, 0 and 100. With none shown, size() - 1 wraps
  // to a huge number, but the loop below then never uses the result.
  const float first = -spacing * float(shown.size() - 1) / 2.0f;
  for (size_t i = 0; i < shown.size(); ++i) shown[i]->anchoredPosition.x = first + spacing * float(i);
}
