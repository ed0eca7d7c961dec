#pragma once
// The card panel: shows the head soul's identity card with its photograph, taking turns with the rule
// panel. Its animation's "Show" is true while the card is open; meanwhile the soul whose card it holds
// keeps its eyes open.
#include "platform/render/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Text.h"
#include "souls/EyesWink.h"

class AcceptList;
class CardPhoto;
class CharacterProperties;

class IdCardViewer : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  sg::Handle<AcceptList> bunded;
  sg::Handle<sg::Text> txt;
  sg::Handle<sg::Animator> animator;
  sg::Handle<CardPhoto> cardPhoto;
  bool ready = false;  // the card holds the head soul's data and may be opened

  void SetTexts(const CharacterProperties& character);
  // Opens or closes the card for a soul, whatever `ready` is; opening tucks the rules away.
  void View(bool show, const CharacterProperties* properties);
  // Opens or closes the card, only while `ready`.
  void View(bool show);
  bool Shown() const;
  void ButtonView();

 protected:
  void onCreated() override;

 private:
  // The card's soul keeps its eyes open while the card is open, and blinks again once it closes.
  void holdEyes();

  sg::Handle<EyesWink> eyes_;  // of the soul whose card this holds
};
