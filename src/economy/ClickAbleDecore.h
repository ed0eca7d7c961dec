#pragma once
// One variant button of a choice panel in the decoration scene. A click chooses and previews its variant;
// Buy() then buys the chosen one: variant 2 through a rewarded advertisement, any other for the next
// item's cash cost. The choice is shared by all buttons (static) and cleared when they first run.
#include <cstdint>
#include <vector>

#include "platform/core/StaticState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Button.h"

class ClickAbleDecore : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  // The variant had for watching an advertisement, whatever isFree says.
  static constexpr int AD_VARIANT = 2;
  static constexpr int HOME_SCENE = 0;
  static constexpr const char* FIRST_BUY = "FirstBuy";

  // The chosen variant; -1 while nothing is chosen.
  static inline sg::Resettable<int> choicenType{-1};
  static inline sg::Resettable<int> choicenId{-1};

  int type = 0;  // item index
  int id = 0;    // variant index within the item
  bool isFree = false;
  sg::Handle<sg::GameObject> ChoicedIcon;
  sg::Handle<sg::GameObject> FreeIcon;
  // The panel's buy control: it can be pressed only once a variant is chosen. Optional.
  sg::Handle<sg::Button> buyControl;
  // The panel's captions for a paid choice (its cost, "BUY") and for the advertisement variant (free for
  // watching an advertisement): each set is shown exactly while its kind of variant is chosen; the paid
  // one also while nothing is. Optional.
  std::vector<sg::Handle<sg::GameObject>> paidOnly;
  std::vector<sg::Handle<sg::GameObject>> adOnly;

  void OnClick();
  // Does nothing until a variant is chosen. Throws "Not enough money!" when the cash does not cover a
  // paid variant; nothing is charged or stored then.
  void Buy();
  // Stores the chosen variant as bought ("Stuff" + item, and "FirstBuy" for item 0, both unsaved) and
  // opens the home scene, whose room sparkles over the new item. Uses only the shared choice, so the
  // rewarded-advertisement purchase calls it once the reward is earned. Does nothing while nothing is chosen.
  static void CommitBuy();

 protected:
  void onFirstRun() override;

 private:
  static inline sg::Event<> UpdateChoice;
  static bool HasChoice();
  // The reward was earned: commits, then drops the subscription to BuyingAd::AdIsWatched that Buy made.
  static void Ad_AdIsWatched(uint64_t subscription);
  void ListenerUpdate();
};
