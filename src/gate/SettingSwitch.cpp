/*
 * Keeps on/off settings as integers in the preference store; a switch holds no copy of its state
 * and asks IsOn each time. Toggle stores and saves the flipped value before it raises `changed`,
 * so a listener calling IsOn sees the new state. The switch hears its own event too, and that is
 * how its label is refreshed.
 */
#include "SettingSwitch.h"

#include "platform/core/Motion.h"
#include "platform/scene/Fields.h"
#include "platform/store/Prefs.h"

const sg::ComponentType& SettingSwitch::staticType() {
  static const auto type =
      sg::ComponentType::of<SettingSwitch>("SettingSwitch", [](sg::Fields<SettingSwitch>& f) {
        f.field("key", &SettingSwitch::key);
        f.field("label", &SettingSwitch::label);
        f.field("onText", &SettingSwitch::onText);
        f.field("offText", &SettingSwitch::offText);
        f.observe("on", [](const SettingSwitch& s) { return SettingSwitch::IsOn(s.key); });
        f.method("Toggle", &SettingSwitch::Toggle);
      });
  return type;
}

bool SettingSwitch::IsOn(const std::string& key) {
  // The default counts only while nothing is stored: with reducedMotionByDefault true, an unset
  // REDUCED_MOTION reads as on, the first Toggle stores 0, and from then on that 0 wins.
  const bool byDefault = key == REDUCED_MOTION && reducedMotionByDefault;
  return sg::Prefs::getInt(key, byDefault ? 1 : 0) != 0;
}

void SettingSwitch::ApplyMotion() { sg::Motion::reduced = IsOn(REDUCED_MOTION); }

void SettingSwitch::onCreated() {
  // Two switches of one setting (the pause panel's and another) read alike.
  changed.add(this, &SettingSwitch::Show);
  Show(key);
}

void SettingSwitch::Toggle() {
  sg::Prefs::setInt(key, IsOn(key) ? 0 : 1);
  // A setting is the player's choice, kept from the moment it is made.
  sg::Prefs::save();
  // Done before the event, so listeners already find Motion::reduced up to date.
  if (key == REDUCED_MOTION) ApplyMotion();
  changed.raise(key);
}

void SettingSwitch::Show(std::string changedKey) {
  if (changedKey != key) return;
  if (sg::Text* text = label.get()) text->text = IsOn(key) ? onText : offText;
}
