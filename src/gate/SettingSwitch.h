#pragma once
// A switch for one of the player's settings, off until turned on: its state lives in the preference
// store under `key` (1 on, 0 or absent off), is saved at once, and its label reads `onText` or `offText`.
// Whatever follows the setting listens to `changed`, raised with the key after every toggle.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Text.h"

class SettingSwitch : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  // The settings' keys, and the flag that the gate's intro has been seen once.
  static constexpr const char* JUDGE_BUTTONS = "JudgeButtons";
  static constexpr const char* REDUCED_MOTION = "ReducedMotion";
  static constexpr const char* INTRO_SEEN = "IntroSeen";

  static inline sg::Event<std::string> changed;

  std::string key;
  sg::Handle<sg::Text> label;
  std::string onText;
  std::string offText;

  // Reduced motion, until the player chooses, follows the platform's own preference (a browser's
  // prefers-reduced-motion); the runner sets it.
  static inline bool reducedMotionByDefault = false;

  static bool IsOn(const std::string& key);
  // Sets the animations' reduced motion from its setting.
  static void ApplyMotion();
  // Bound to the switch's button.
  void Toggle();

 protected:
  void onCreated() override;

 private:
  void Show(std::string changedKey);
};
