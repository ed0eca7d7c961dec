#include "HouseAdOverlay.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/store/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace sg {

namespace {
UiRect* place(GameObject* o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
  UiRect* r = o->addComponent<UiRect>();
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->anchoredPosition = position;
  r->size = size;
  return r;
}

Text* label(GameObject* parent, const char* name, std::string text, float y, float fontSize,
            glm::vec4 color) {
  GameObject* o = World::current().create(name, parent);
  place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, y}, {900.0f, fontSize * 3.0f});
  Text* t = o->addComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  return t;
}
}  // namespace

const ComponentType& HouseAdOverlay::staticType() {
  static const auto type =
      ComponentType::of<HouseAdOverlay>("HouseAdOverlay", [](Fields<HouseAdOverlay>&) {});
  return type;
}

void HouseAdOverlay::onCreated() {
  World& w = World::current();
  GameObject& root = gameObject();
  Canvas* canvas = root.addComponent<Canvas>();
  canvas->sortOrder = kSortOrder;
  canvas->modal = true;  // the game under the advertisement takes no taps or swipes

  // Stretched over the whole window: the press blocker.
  GameObject* backdrop = w.create("Backdrop", &root);
  place(backdrop, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  backdrop->addComponent<Image>()->color = {0.09f, 0.06f, 0.16f, 1.0f};

  GameObject* card = w.create("Card", &root);
  place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 1300.0f});
  card->addComponent<Image>()->color = {0.7f, 0.86f, 0.98f, 1.0f};  // the gate's sky
  const glm::vec4 ink{0.16f, 0.1f, 0.22f, 1.0f};
  const std::string& picture = Settings::get().houseAds.picture;
  const bool hasPicture = !picture.empty() && std::filesystem::exists(spriteFile(w.assetRoot(), picture));
  if (!picture.empty() && !hasPicture)
    log::warning("house advertisement: no sprite \"" + picture + "\" for the card; showing the name");
  if (hasPicture) {
    GameObject* art = w.create("Picture", card);
    place(art, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 380.0f}, {840.0f, 280.0f});
    Image* image = art->addComponent<Image>();
    image->sprite.name = picture;
    image->raycastTarget = false;
  } else {
    label(card, "Title", "SOULGATE", 420.0f, 110.0f, ink);
  }
  label(card, "Promo", "Judge every soul at the gate.\nFurnish God's room and dress Him up!", 120.0f, 56.0f,
        ink);
  countdown_ = label(card, "Countdown", "", -250.0f, 64.0f, ink);
  GameObject* bar = w.create("Bar", card);
  place(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -390.0f}, {700.0f, 36.0f});
  countdownBar_ = bar->addComponent<Slider>();
  countdownBar_->backgroundColor = {1.0f, 1.0f, 1.0f, 0.6f};
  countdownBar_->fillColor = {0.36f, 0.75f, 0.33f, 1.0f};

  GameObject* closeObject = w.create("Close", &root);
  place(closeObject, {1.0f, 1.0f}, {1.0f, 1.0f}, {-170.0f, -130.0f}, {300.0f, 140.0f});
  closeObject->addComponent<Image>()->color = {1.0f, 1.0f, 1.0f, 0.9f};
  closeButton_ = closeObject->addComponent<Button>();
  closeButton_->clicked.addCallback([this] { this->close(); }, this);
  GameObject* closeText = w.create("Label", closeObject);
  place(closeText, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  closeLabel_ = closeText->addComponent<Text>();
  closeLabel_->fontSize = 52.0f;
  closeLabel_->color = ink;

  root.setActive(false);
}

void HouseAdOverlay::begin(bool isRewarded, double seconds, std::function<void()> rewarded,
                           std::function<void()> closed) {
  isRewarded_ = isRewarded;
  rewardGiven_ = false;
  remaining_ = seconds;
  seconds_ = seconds;
  rewarded_ = std::move(rewarded);
  closed_ = std::move(closed);
  gameObject().setActive(true);
  refresh();
}

void HouseAdOverlay::onFrame() {
  if (remaining_ <= 0.0) return;
  remaining_ -= World::current().deltaTime();
  if (remaining_ < Time::kSlack) remaining_ = 0.0;
  refresh();
}

void HouseAdOverlay::refresh() {
  const bool done = remaining_ <= 0.0;
  if (done && isRewarded_ && !rewardGiven_) {
    rewardGiven_ = true;
    if (rewarded_) rewarded_();
  }
  const std::string seconds = std::to_string(int(std::ceil(remaining_)));
  countdownBar_->setValue(seconds_ > 0.0 ? float(1.0 - remaining_ / seconds_) : 1.0f);
  if (isRewarded_) {
    countdown_->text = done ? "Reward earned!" : "Reward in " + seconds;
    closeLabel_->text = done ? "Close" : "Skip";
  } else {
    countdown_->text = done ? "" : "Close in " + seconds;
    closeLabel_->text = "Close";
  }
  // A rewarded card can always be left (forfeiting the reward); an interstitial only after its wait.
  closeButton_->gameObject().setActive(isRewarded_ || done);
}

void HouseAdOverlay::close() {
  if (!isRewarded_ && remaining_ > 0.0) return;
  gameObject().setActive(false);
  auto closed = std::move(closed_);
  rewarded_ = nullptr;
  closed_ = nullptr;
  if (closed) closed();
}

}  // namespace sg
