/*
 * Takes one wardrobe item from price tag to being worn. The first run reads ownership from the
 * store and sets the tag and the highlight. A click pays if needed, records the purchase and
 * raises SetProperty with the category and item. Each button recomputes its highlight when
 * StuffUpdated is raised, so it goes out once another item of the category is stored as worn.
 */
#include "economy/ClickAbleItem.h"

#include "economy/GodHandler.h"
#include "economy/PurchaseSparkle.h"
#include "platform/render/Refusal.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiRect.h"
#include "wallet/Money.h"

const sg::ComponentType& ClickAbleItem::staticType() {
  static const auto type =
      sg::ComponentType::of<ClickAbleItem>("ClickAbleItem", [](sg::Fields<ClickAbleItem>& f) {
        f.field("type", &ClickAbleItem::type, sg::kNotNegative);
        f.field("id", &ClickAbleItem::id, sg::kNotNegative);
        f.field("price", &ClickAbleItem::price, sg::kNotNegative);
        f.field("AlwaysBought", &ClickAbleItem::AlwaysBought);
        f.field("priceHandler", &ClickAbleItem::priceHandler);
        f.field("ChoicedIcon", &ClickAbleItem::ChoicedIcon);
        f.observe("isBought", [](const ClickAbleItem& c) { return c.isBought; });
        f.method("OnClick", &ClickAbleItem::OnClick);
      });
  return type;
}

void ClickAbleItem::onFirstRun() {
  // For type 2 and id 3 the marker is "Prop23", while "Prop2" holds the item worn in that
  // category.
  key = GodHandler::KeyOf(type, id);
  // The presence of the key is what counts as bought; its value is not read here.
  isBought = sg::Prefs::hasKey(key);
  if (sg::Text* label = priceHandler.get()) label->text = std::to_string(price);
  UpdateChoiced();
  ShowPriceTag(!Owned());
  GodHandler::StuffUpdated.add(this, &ClickAbleItem::UpdateChoiced);
}

void ClickAbleItem::UpdateChoiced() {
  // Read from the store, so the highlight is right even in a scene without God.
  if (sg::GameObject* icon = ChoicedIcon.get())
    icon->setActive(sg::Prefs::getInt(GodHandler::KeyOf(type)) == id);
}

void ClickAbleItem::ShowPriceTag(bool shown) {
  sg::Text* label = priceHandler.get();
  if (!label) return;
  if (sg::GameObject* tag = label->gameObject().parent()) tag->setActive(shown);
}

void ClickAbleItem::OnClick() {
  // The order matters: Owned() is tested first, so an owned item never reaches Draw and is not
  // charged again.
  if (!Owned() && Money::Draw(price, Money::TYPE_STARS)) {
    sg::Prefs::setInt(key, 1);  // made durable by the save that putting the item on does
    isBought = true;
    if (PurchaseSparkle* sparkle = PurchaseSparkle::find())
      if (const sg::UiRect* rect = getComponent<sg::UiRect>()) sparkle->PlayOver(*rect);
  }
  if (!Owned()) {
    // Not enough stars: the price tag stays and nothing is bought; the button answers the press.
    if (sg::Refusal* refusal = gameObject().getComponent<sg::Refusal>()) refusal->Play();
    return;
  }
  GodHandler::SetProperty.raise(type, id);
  if (sg::GameObject* icon = ChoicedIcon.get()) icon->setActive(true);
  ShowPriceTag(false);
}
