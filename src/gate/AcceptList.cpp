#include "AcceptList.h"

#include "gate/IdCardViewer.h"
#include "platform/core/Input.h"
#include "platform/scene/Fields.h"
#include "registry/LinkManager.h"
#include "sound/VolumeMaster.h"

const sg::ComponentType& AcceptList::staticType() {
  static const auto type = sg::ComponentType::of<AcceptList>("AcceptList", [](sg::Fields<AcceptList>& f) {
    f.field("bunded", &AcceptList::bunded);
    f.field("view", &AcceptList::view);
    f.field("animator", &AcceptList::animator);
    f.field("ruleButton", &AcceptList::ruleButton);
    f.observe("readyOnclick", [](const AcceptList& a) { return a.readyOnclick; });
    f.observe("listening", [](const AcceptList&) { return bool(AcceptList::listening); });
    f.method("ButtonView", &AcceptList::ButtonView);
  });
  return type;
}

void AcceptList::onFirstRun() {
  LinkManager::acceptList = sg::Handle<AcceptList>(this);
  readyOnclick = true;
}

void AcceptList::onEnabled() { SetButtonPressable(true); }

void AcceptList::onDisabled() { SetButtonPressable(false); }

void AcceptList::SetButtonPressable(bool pressable) {
  if (sg::Button* button = ruleButton.get()) button->interactable = pressable;
}

// A press that began on a button (the rule button among them) never reaches here: the interface keeps
// it, so it cannot reopen the card that the button is about to close.
//
// Of the keys, the arrows judge and Escape pauses: they are no tap on the scene. Space and Enter open the
// card, and so does any key without a meaning of its own.
void AcceptList::onFrame() {
  const bool keyTaps =
      sg::Input::otherKey() || sg::Input::keyHeld(sg::Key::Space) || sg::Input::keyHeld(sg::Key::Enter);
  const bool pressing = sg::Input::touchCount() > 0 || keyTaps || sg::Input::mouseButton(0);
  if (listening && pressing) CheckClickOn();
}

void AcceptList::CheckClickOn() {
  if (!readyOnclick) return;
  if (IdCardViewer* card = bunded.get()) card->ButtonView();
}

// Only the first use activates the object; later calls leave its active state alone, so a panel
// switched off afterwards is not brought back by View.
void AcceptList::CheckUsed() {
  if (used) return;
  used = true;
  gameObject().setActive(true);
}

void AcceptList::SetTexts(const BigJudge& jud) {
  sg::Text* text = view.get();
  if (!text) return;
  text->text.clear();
  for (const JudgePtr& rule : jud.GetJudges()) text->text += "\u2022 " + rule->ToString() + "\n";
}

void AcceptList::View(bool show) {
  CheckUsed();
  // Opening the rules lowers the volume; tucking them away does not restore it, which is left to
  // other code such as CharacterTurn::delayer.
  if (!show) VolumeMaster::SetVolume(0.25f);
  if (sg::Animator* a = animator.get()) a->setBool("Show", show);
}

// Without an animator the panel counts as open, so ButtonView then turns to the card.
bool AcceptList::Hidden() const {
  const sg::Animator* a = animator.get();
  return a && a->getBool("Show");
}

void AcceptList::ButtonView() {
  if (!isActiveAndEnabled()) return;
  CheckUsed();
  if (!Hidden()) {
    // The rules are open: the button brings the card back, as a tap on the scene does.
    if (IdCardViewer* card = bunded.get()) card->ButtonView();
    return;
  }
  View(false);
  if (IdCardViewer* card = bunded.get()) card->View(false);
}
