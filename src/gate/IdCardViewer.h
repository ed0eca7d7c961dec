#pragma once
// The card panel: shows the head soul's identity card with its photograph, taking turns with the rule
// panel. Its animation's "Show" is true while the card is open. A name too wide for one line of the
// card at the text's own size makes that card's font smaller, so that no name breaks in two.
#include <string>

#include "platform/render/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Text.h"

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
  // The width of the card's lines in reference units; 0 leaves the font as the scene sets it.
  float lineWidth = 0.0f;

  // The card's font size in reference units for a soul called `name`: the text's own size, or smaller
  // where the name's line (bullet and all) would not fit in `lineWidth` with a margin.
  float FontFor(const std::string& name);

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
  float baseFont_ = 0.0f;  // the text's size as the scene sets it
};
