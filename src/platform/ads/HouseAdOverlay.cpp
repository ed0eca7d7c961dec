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

// A text centred at height y of its parent, `lines` lines of fontSize high and `width` wide.
Text* label(GameObject* parent, const char* name, std::string text, float y, float fontSize, glm::vec4 color,
            float lines = 2.0f, float width = 780.0f) {
  GameObject* o = World::current().create(name, parent);
  place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, y}, {width, fontSize * 1.3f * lines});
  Text* t = o->addComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

// The game's own art for the card when it ships it; a plain colour otherwise.
Image* picture(GameObject* o, const char* sprite, glm::vec4 fallback) {
  Image* image = o->addComponent<Image>();
  if (std::filesystem::exists(spriteFile(World::current().assetRoot(), sprite))) {
    image->sprite.name = sprite;
  } else {
    image->color = fallback;
  }
  return image;
}

constexpr const char* kCardSprite = "ui/ad_card";        // cream card under a sky band with clouds
constexpr const char* kCloseSprite = "ui/button_round";  // the game's round button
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

  // Stretched over the whole window, side art included: the press blocker.
  GameObject* backdrop = w.create("Backdrop", &root);
  place(backdrop, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f})->onWindow = true;
  backdrop->addComponent<Image>()->color = {0.09f, 0.06f, 0.16f, 1.0f};

  // The card: a sky band (y 50..650 of the card's 1300) for the picture or the title, and a cream,
  // gold-framed middle (y -10..-600) for the promotional lines, the countdown and its bar.
  GameObject* card = w.create("Card", &root);
  place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 1300.0f});
  picture(card, kCardSprite, {0.7f, 0.86f, 0.98f, 1.0f});
  const glm::vec4 ink{0.16f, 0.1f, 0.22f, 1.0f};
  const std::string& art = Settings::get().houseAds.picture;
  const bool hasPicture = !art.empty() && std::filesystem::exists(spriteFile(w.assetRoot(), art));
  if (!art.empty() && !hasPicture)
    log::warning("house advertisement: no sprite \"" + art + "\" for the card; showing the name");
  if (hasPicture) {
    GameObject* shown = w.create("Picture", card);
    place(shown, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 360.0f}, {840.0f, 280.0f});
    Image* image = shown->addComponent<Image>();
    image->sprite.name = art;
    image->raycastTarget = false;
  } else {
    label(card, "Title", "SOULGATE", 380.0f, 110.0f, ink, 1.0f);
  }
  label(card, "Promo", "Judge every soul at the gate.\nFurnish God's room and dress Him up!", -130.0f, 50.0f,
        ink, 4.0f);
  countdown_ = label(card, "Countdown", "", -360.0f, 72.0f, {0.45f, 0.28f, 0.05f, 1.0f}, 1.0f);
  GameObject* bar = w.create("Bar", card);
  place(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -480.0f}, {700.0f, 44.0f});
  countdownBar_ = bar->addComponent<Slider>();
  countdownBar_->backgroundColor = {0.93f, 0.85f, 0.66f, 1.0f};
  countdownBar_->fillColor = {0.36f, 0.75f, 0.33f, 1.0f};

  // A round close button at the screen's top right, its word ("Skip", "Close") under it.
  GameObject* closeObject = w.create("Close", &root);
  place(closeObject, {1.0f, 1.0f}, {1.0f, 1.0f}, {-110.0f, -110.0f}, {150.0f, 150.0f});
  picture(closeObject, kCloseSprite, {1.0f, 1.0f, 1.0f, 0.9f});
  closeButton_ = closeObject->addComponent<Button>();
  closeButton_->clicked.addCallback([this] { this->close(); }, this);
  GameObject* mark = w.create("Mark", closeObject);
  place(mark, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  Text* cross = mark->addComponent<Text>();
  cross->text = "\u00d7";
  cross->fontSize = 96.0f;
  cross->color = {0.1f, 0.18f, 0.36f, 1.0f};
  GameObject* closeText = w.create("Label", closeObject);
  place(closeText, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, -40.0f}, {240.0f, 60.0f});
  closeLabel_ = closeText->addComponent<Text>();
  closeLabel_->fontSize = 44.0f;
  closeLabel_->color = {1.0f, 1.0f, 1.0f, 1.0f};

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
    countdown_->text = done ? "Thanks for watching!" : "Close in " + seconds;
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
