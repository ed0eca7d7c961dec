/*
 * Builds an advertisement card out of UI components once, then runs it as a countdown that can be
 * restarted. begin() stores the two callbacks and shows the card, onFrame() lowers the time left,
 * and refresh() derives the texts, the close button and the reward from it. close() ends the
 * showing and reports it. onCreated() has to run before begin(), since refresh() writes through
 * the widget pointers set there.
 */
#include "HouseAdOverlay.h"

#include <cmath>
#include <string>

#include "Button.h"
#include "Canvas.h"
#include "ComponentType.h"
#include "Fields.h"
#include "Image.h"
#include "Text.h"
#include "UiRect.h"
#include "World.h"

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

// The box is three font sizes high, which leaves room for a two-line text: 168 units at size 56.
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
  // Anchors on opposite corners with zero size make the rectangle equal to its parent's.
  place(backdrop, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  backdrop->addComponent<Image>()->color = {0.09f, 0.06f, 0.16f, 1.0f};

  GameObject* card = w.create("Card", &root);
  place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 1300.0f});
  card->addComponent<Image>()->color = {0.98f, 0.85f, 0.35f, 1.0f};
  const glm::vec4 ink{0.16f, 0.1f, 0.22f, 1.0f};
  label(card, "Title", "SOULGATE", 420.0f, 110.0f, ink);
  label(card, "Promo", "Judge every soul at the gate.\nFurnish God's room and dress Him up!", 120.0f, 56.0f,
        ink);
  countdown_ = label(card, "Countdown", "", -250.0f, 64.0f, ink);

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

// With zero seconds or less the card is finished at once: the refresh() here already gives the
// reward and shows the close button.
void HouseAdOverlay::begin(bool isRewarded, double seconds, std::function<void()> rewarded,
                           std::function<void()> closed) {
  isRewarded_ = isRewarded;
  rewardGiven_ = false;
  remaining_ = seconds;
  rewarded_ = std::move(rewarded);
  closed_ = std::move(closed);
  gameObject().setActive(true);
  refresh();
}

void HouseAdOverlay::onFrame() {
  // A finished card skips refresh(); the frame that brings the time to zero still runs it, and
  // that call gives the reward.
  if (remaining_ <= 0.0) return;
  remaining_ -= World::current().deltaTime();
  if (remaining_ < 1e-9) remaining_ = 0.0;  // frame times add up with rounding; end on the frame due
  refresh();
}

void HouseAdOverlay::refresh() {
  const bool done = remaining_ <= 0.0;
  if (done && isRewarded_ && !rewardGiven_) {
    // Set before the callback runs, so a nested refresh() cannot give the reward twice.
    rewardGiven_ = true;
    if (rewarded_) rewarded_();
  }
  // Rounded up: 2.3 seconds left reads 3, and 1 stays until the time is up.
  const std::string seconds = std::to_string(int(std::ceil(remaining_)));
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
  // Guards direct calls too, not only presses of the button.
  if (!isRewarded_ && remaining_ > 0.0) return;
  gameObject().setActive(false);
  // Moved out and cleared before the call, because the callback may begin() the next showing on
  // this same card; clearing afterwards would wipe the new callbacks.
  auto closed = std::move(closed_);
  rewarded_ = nullptr;
  closed_ = nullptr;
  if (closed) closed();
}

}  // namespace sg
