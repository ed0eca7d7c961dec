#pragma once
// The rule panel: lists the queue's rules and takes turns with the card panel. Its animation's "Show"
// is true while the panel is tucked away and false while the rules are spread open.
#include "platform/core/StaticState.h"
#include "platform/render/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rules/BigJudge.h"

class IdCardViewer;

class AcceptList : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  // Taps are watched at all: off during the gate's intro.
  static inline sg::Resettable<bool> listening{false};
  bool readyOnclick = false;  // a tap anywhere may open the card
  sg::Handle<IdCardViewer> bunded;
  sg::Handle<sg::Text> view;
  sg::Handle<sg::Animator> animator;
  // The rule button (bound to ButtonView): it can be pressed, and looks it, only while the panel is
  // enabled. Optional.
  sg::Handle<sg::Button> ruleButton;
  bool used = false;

  void SetTexts(const BigJudge& jud);
  // false opens the rules, true tucks them away.
  void View(bool show);
  bool Hidden() const;
  // The rule panel's button: brings the rules back and closes the card; pressed while the rules are
  // open, it opens the card again. Does nothing while the panel is disabled (under the result popup).
  void ButtonView();

 protected:
  void onFirstRun() override;
  void onFrame() override;
  void onEnabled() override;
  void onDisabled() override;

 private:
  void SetButtonPressable(bool pressable);
  void CheckUsed();
  void CheckClickOn();
};
