#include "UiInput.h"

#include "Button.h"
#include "Canvas.h"
#include "Image.h"
#include "UiRect.h"
#include "UiWalk.h"
#include "platform/core/Input.h"
#include "platform/scene/World.h"

namespace sg {

namespace {
// `r` is x, y, width, height. The right and top edges are excluded, so adjoining rectangles never
// share a point and a zero-sized one contains none.
bool contains(const glm::vec4& r, const glm::vec2& p) {
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.z && p.y < r.y + r.w;
}

// The topmost element catching presses under `point`: the button it belongs to, or none when blocked.
struct Hit {
  bool any = false;
  Button* button = nullptr;
};

Hit hitAt(const World& world, const glm::vec2& point) {
  Hit hit;
  walkUi(world, [&](const Canvas&, const GameObject& o) {
    const UiRect* rect = o.getComponent<UiRect>();
    if (!rect) return;
    const Image* image = o.getComponent<Image>();
    Button* button = o.getComponent<Button>();
    const bool catches = (image && image->isActiveAndEnabled() && image->raycastTarget) ||
                         (button && button->isActiveAndEnabled());
    if (!catches || !contains(rect->screenRect(world.screenWidth(), world.screenHeight()), point)) return;
    // Later visits draw on top, so each hit overwrites the one before. The search through parents
    // lets a label image inside a button count as that button; a lone image leaves null, which
    // blocks the press.
    hit.any = true;
    hit.button = o.getComponentInParent<Button>();
  });
  return hit;
}
}  // namespace

UiInput& UiInput::of(World& world) {
  if (auto* installed = dynamic_cast<UiInput*>(world.pressRouter())) return *installed;
  auto router = std::make_unique<UiInput>(world);
  UiInput& ui = *router;
  world.setPressRouter(std::move(router));
  return ui;
}

Button* UiInput::buttonAt(const glm::vec2& point) const {
  Button* b = shownButtonAt(point);
  return b && b->canBeClicked() ? b : nullptr;
}

Button* UiInput::shownButtonAt(const glm::vec2& point) const {
  Button* b = hitAt(world_, point).button;
  return b && b->isActiveAndEnabled() ? b : nullptr;
}

Button* UiInput::buttonForKey(Key key) const {
  if (key == Key::None) return nullptr;
  Button* found = nullptr;
  walkUi(world_, [&](const Canvas& canvas, const GameObject& o) {
    // A shown modal canvas covers every button drawn before it.
    if (canvas.modal && &o == &canvas.gameObject()) found = nullptr;
    Button* button = o.getComponent<Button>();
    if (!button || button->key != key || !button->canBeClicked()) return;
    // A popup hidden by scaling it to nothing keeps its buttons active: they are not on screen.
    const UiRect* rect = o.getComponent<UiRect>();
    const glm::vec4 r =
        rect ? rect->screenRect(world_.screenWidth(), world_.screenHeight()) : glm::vec4(0.0f);
    if (r.z > 0.0f && r.w > 0.0f) found = button;
  });
  return found;
}

bool UiInput::pointerOverUi(const glm::vec2& point) const { return hitAt(world_, point).any; }

bool UiInput::modalShown() const {
  for (const Canvas* c : world_.findComponents<Canvas>())
    if (c->modal && c->isActiveAndEnabled()) return true;
  return false;
}

bool UiInput::holdsInput() const { return pressHeld_ || keysHeld_ != 0 || modalShown(); }

void UiInput::trackPressOwner(const InputFrame& in) {
  const bool touchBegan = !in.touches.empty() && in.touches.front().phase == TouchPhase::Began;
  if (in.leftWentDown || touchBegan) {
    const glm::vec2 at = touchBegan ? in.touches.front().position : in.mousePosition;
    // Any shown button counts, one that cannot be clicked now too: a press on it is not a tap on the scene.
    pressHeld_ = modalShown() || shownButtonAt(at) != nullptr;
  } else if (!in.leftHeld && !in.leftWentUp && in.touches.empty()) {
    pressHeld_ = false;
  }
}

void UiInput::processClicks() {
  const InputFrame& in = Input::frame();
  trackPressOwner(in);
  keysHeld_ &= in.keysHeld;
  if (in.keysPressed != 0) {
    for (const Key key : {Key::Left, Key::Right, Key::Space, Key::Enter, Key::Escape}) {
      if (!in.pressed(key)) continue;
      if (Button* button = buttonForKey(key)) {
        keysHeld_ |= InputFrame::keyBit(key);
        button->click();
      }
    }
  }
  // A button that cannot be clicked now still takes the press, to refuse it when it ends on it.
  if (in.leftWentDown) pressed_ = shownButtonAt(in.mousePosition);
  if (in.leftWentUp) {
    Button* pressed = pressed_.get();
    pressed_.reset();
    if (!pressed || shownButtonAt(in.mousePosition) != pressed) return;
    if (pressed->canBeClicked()) {
      pressed->click();
    } else {
      pressed->refuse();
    }
  }
}

}  // namespace sg
