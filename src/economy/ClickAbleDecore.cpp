/*
 * Turns a click on a variant button into a shared choice, and a buy press into a stored purchase.
 * OnClick writes the two static choice values and raises UpdateChoice, on which the subscribed
 * buttons redraw from them. Buy either draws cash and commits at once, or leaves the commit to the
 * reward callback. Both paths end in CommitBuy, which writes the store before it opens the home
 * scene.
 */
#include "economy/ClickAbleDecore.h"

#include <cstdint>
#include <memory>
#include <string>

#include "ads/BuyingAd.h"
#include "economy/PurchaseSparkle.h"
#include "economy/StuffHolder.h"
#include "gate/SceneOpener.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/store/Prefs.h"
#include "rules/GameError.h"
#include "wallet/Money.h"

const sg::ComponentType& ClickAbleDecore::staticType() {
  static const auto type =
      sg::ComponentType::of<ClickAbleDecore>("ClickAbleDecore", [](sg::Fields<ClickAbleDecore>& f) {
        f.field("type", &ClickAbleDecore::type, sg::kNotNegative);
        f.field("id", &ClickAbleDecore::id, sg::kNotNegative);
        f.field("isFree", &ClickAbleDecore::isFree);
        f.field("ChoicedIcon", &ClickAbleDecore::ChoicedIcon);
        f.field("FreeIcon", &ClickAbleDecore::FreeIcon);
        f.field("buyControl", &ClickAbleDecore::buyControl);
        f.field("paidOnly", &ClickAbleDecore::paidOnly);
        f.field("adOnly", &ClickAbleDecore::adOnly);
        f.method("OnClick", &ClickAbleDecore::OnClick);
        f.method("Buy", &ClickAbleDecore::Buy);
      });
  return type;
}

bool ClickAbleDecore::HasChoice() { return choicenType >= 0 && choicenId >= 0; }

void ClickAbleDecore::onFirstRun() {
  // Cleared before the refresh below, so the button does not draw itself from a choice left by an
  // earlier visit.
  choicenId = -1;
  choicenType = -1;
  ListenerUpdate();
  UpdateChoice.add(this, &ClickAbleDecore::ListenerUpdate);
  if (sg::GameObject* badge = FreeIcon.get()) badge->setActive(isFree);
}

void ClickAbleDecore::ListenerUpdate() {
  // Only the next item's panel is visible, so the variant index alone tells the chosen button.
  if (sg::GameObject* highlight = ChoicedIcon.get()) highlight->setActive(id == choicenId);
  if (sg::Button* buy = buyControl.get()) buy->interactable = HasChoice();
  const bool forAd = choicenId == AD_VARIANT;
  for (const auto& o : paidOnly)
    if (o) o->setActive(!forAd);
  for (const auto& o : adOnly)
    if (o) o->setActive(forAd);
}

void ClickAbleDecore::OnClick() {
  choicenId = id;
  choicenType = type;
  // Both values are set before this, because the listeners read the statics and receive no
  // arguments.
  UpdateChoice.raise();
  StuffHolder::TryStuff(type, id);
}

void ClickAbleDecore::Buy() {
  if (!HasChoice()) {
    sg::log::info("ClickAbleDecore: Buy with no variant chosen does nothing");
    return;
  }
  if (choicenId == AD_VARIANT) {
    BuyingAd* ads = sg::World::current().findComponent<BuyingAd>();
    if (!ads) {
      sg::log::warning("ClickAbleDecore: no BuyingAd in the scene to show the advertisement");
      return;
    }
    // Each press adds one subscription, also when the advertisement only starts loading. It belongs to
    // no button: a reward that arrives after the player left the scene still commits the shared choice.
    auto token = std::make_shared<uint64_t>(0);
    *token = BuyingAd::AdIsWatched.addCallback([token] { Ad_AdIsWatched(*token); });
    // Called after the token is filled: the callback needs its own subscription number to remove
    // itself, and addCallback only returns that number once the lambda exists.
    ads->ShowAd();
    return;
  }
  if (!Money::Draw(StuffHolder::currentCost, Money::TYPE_CASH)) throw GameError("Not enough money!");
  CommitBuy();
}

void ClickAbleDecore::Ad_AdIsWatched(uint64_t subscription) {
  CommitBuy();
  BuyingAd::AdIsWatched.remove(subscription);
}

void ClickAbleDecore::CommitBuy() {
  // Checked again here because a reward can arrive after a newly opened decoration scene has
  // cleared the choice; Buy's own check ran long before.
  if (!HasChoice()) {
    sg::log::warning("ClickAbleDecore: nothing chosen to commit");
    return;
  }
  if (choicenType == 0) sg::Prefs::setInt(FIRST_BUY, 1);
  sg::Prefs::setInt(StuffHolder::KeyOf(choicenType), choicenId);
  // The room the player returns to shows it off.
  PurchaseSparkle::boughtInShop = choicenType.get();
  SceneOpener::OpenScene(HOME_SCENE);
}
