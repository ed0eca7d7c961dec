#pragma once
// One item button of the wardrobe: shows the price tag until the item is owned, buys it with stars on a
// click and asks God to put it on, and highlights itself while the item is worn.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Text.h"

class ClickAbleItem : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  int type = 0;   // wardrobe category
  int id = 0;     // item index within the category
  int price = 0;  // in stars
  bool AlwaysBought = false;
  // Shows the price; its parent object is the price tag.
  sg::Handle<sg::Text> priceHandler;
  // Shown while the item is worn.
  sg::Handle<sg::GameObject> ChoicedIcon;

  std::string key;  // the bought marker
  bool isBought = false;

  // Buys the item if it is not owned yet (with the scene's PurchaseSparkle over this button), then puts
  // it on. Without enough stars nothing is bought: the button's Refusal, if it has one, answers the press.
  void OnClick();

 protected:
  void onFirstRun() override;

 private:
  bool Owned() const { return isBought || AlwaysBought; }
  void UpdateChoiced();
  void ShowPriceTag(bool shown);
};
