#include "AcceptIcons.h"

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "registry/LinkManager.h"

const sg::ComponentType& AcceptIcons::staticType() {
  static const auto type = sg::ComponentType::of<AcceptIcons>(
      "AcceptIcons", [](sg::Fields<AcceptIcons>& f) { f.field("icons", &AcceptIcons::icons); });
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
}
