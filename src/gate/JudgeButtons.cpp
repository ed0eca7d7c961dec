#include "JudgeButtons.h"

#include "gate/SettingSwitch.h"
#include "gate/Swipe.h"
#include "platform/scene/Fields.h"

const sg::ComponentType& JudgeButtons::staticType() {
  static const auto type =
      sg::ComponentType::of<JudgeButtons>("JudgeButtons", [](sg::Fields<JudgeButtons>& f) {
        f.field("row", &JudgeButtons::row);
        f.field("card", &JudgeButtons::card);
        f.field("lift", &JudgeButtons::lift);
        f.method("Hell", &JudgeButtons::Hell);
        f.method("Heaven", &JudgeButtons::Heaven);
      });
  return type;
}

void JudgeButtons::onCreated() {
  if (sg::UiRect* rect = card.get()) cardPivot_ = rect->pivot;
  SettingSwitch::changed.add(this, &JudgeButtons::Apply);
  Apply(SettingSwitch::JUDGE_BUTTONS);
}

// The card's slide moves its anchored position: the lift goes into its pivot, which the slide leaves be.
void JudgeButtons::Apply(std::string key) {
  if (key != SettingSwitch::JUDGE_BUTTONS) return;
  const bool on = SettingSwitch::IsOn(key);
  if (sg::GameObject* buttons = row.get()) buttons->setActive(on);
  if (sg::UiRect* rect = card.get()) {
    rect->pivot = cardPivot_;
    if (on && rect->size.y > 0.0f) rect->pivot.y -= lift / rect->size.y;
  }
}

// The swipe's own event: the queue judges and the tutorial hand goes, as for a swipe.
void JudgeButtons::Hell() { Swipe::swipeDir.raise(-1); }
void JudgeButtons::Heaven() { Swipe::swipeDir.raise(1); }
