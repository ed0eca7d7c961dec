#include "SdlEventMapper.h"

#include <algorithm>

namespace sg {
namespace {

Touch* findTouch(InputFrame& frame, int id) {
  for (Touch& t : frame.touches) {
    if (t.fingerId == id) return &t;
  }
  return nullptr;
}

// Window pixels (y down, 0..size-1) to the game's pixels (y up, same range).
glm::vec2 flip(glm::vec2 position, glm::ivec2 window) {
  return {position.x, static_cast<float>(window.y - 1) - position.y};
}

}  // namespace

void SdlEventMapper::begin(const InputFrame& previous, InputFrame& next) {
  next = InputFrame{};
  next.leftHeld = previous.leftHeld;
  next.mousePosition = previous.mousePosition;
  for (Touch touch : previous.touches) {
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) continue;
    const bool ends =
        std::find(endNextFrame_.begin(), endNextFrame_.end(), touch.fingerId) != endNextFrame_.end();
    touch.phase = ends ? TouchPhase::Ended : TouchPhase::Stationary;
    next.touches.push_back(touch);
  }
  endNextFrame_.clear();
  keyWentDown_ = false;
  namedWentDown_ = 0;
  otherWentDown_ = false;
  fillKeys(next);
  focusLost_ = false;
  backgroundAtBegin_ = background_;
  quit_ = false;
}

void SdlEventMapper::handle(const SDL_Event& event, glm::ivec2 window, InputFrame& next) {
  // SDL gives fingers in 0..1 of the window, reaching 1 at the last pixel.
  const auto fingerAt = [&](const SDL_TouchFingerEvent& e) {
    return flip({e.x * static_cast<float>(window.x - 1), e.y * static_cast<float>(window.y - 1)}, window);
  };
  switch (event.type) {
    case SDL_MOUSEMOTION:
      next.mousePosition = flip({event.motion.x, event.motion.y}, window);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      next.mousePosition = flip({event.button.x, event.button.y}, window);
      next.leftHeld = event.type == SDL_MOUSEBUTTONDOWN;
      (next.leftHeld ? next.leftWentDown : next.leftWentUp) = true;
      break;
    case SDL_FINGERDOWN:
      fingerDown(event.tfinger, fingerAt(event.tfinger), next);
      break;
    case SDL_FINGERMOTION:
      fingerMoved(event.tfinger, fingerAt(event.tfinger), next);
      break;
    case SDL_FINGERUP:
      fingerUp(event.tfinger, fingerAt(event.tfinger), next);
      break;
    case SDL_KEYDOWN: {
      const Key key = named(event.key.keysym.sym);
      keys_[event.key.keysym.scancode] = key;
      keyWentDown_ = true;
      // A held key repeats its down event: only the first is a press.
      if (!event.key.repeat) next.keysPressed |= InputFrame::keyBit(key);
      namedWentDown_ |= InputFrame::keyBit(key);
      otherWentDown_ = otherWentDown_ || key == Key::None;
      fillKeys(next);
      break;
    }
    case SDL_KEYUP:
      keys_.erase(event.key.keysym.scancode);
      fillKeys(next);
      break;
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) toBackground(next);
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) background_ = false;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusLost_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      toBackground(next);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      break;
    default:
      break;
  }
}

WindowEvents SdlEventMapper::events() const {
  WindowEvents events;
  events.quit = quit_;
  events.focusLost = focusLost_;
  events.background = !backgroundAtBegin_ && background_;
  events.foreground = backgroundAtBegin_ && !background_;
  return events;
}

Key SdlEventMapper::named(SDL_Keycode code) {
  switch (code) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // Android's back key
      return Key::Escape;
    default:
      return Key::None;
  }
}

// A key pressed and released within one frame still counts as held for that frame, so a tap is not lost.
void SdlEventMapper::fillKeys(InputFrame& next) const {
  next.anyKeyHeld = !keys_.empty() || keyWentDown_;
  next.keysHeld = namedWentDown_;
  next.otherKeyHeld = otherWentDown_;
  for (const auto& [scancode, key] : keys_) {
    next.keysHeld |= InputFrame::keyBit(key);
    next.otherKeyHeld = next.otherKeyHeld || key == Key::None;
  }
}

void SdlEventMapper::fingerDown(const SDL_TouchFingerEvent& e, glm::vec2 position, InputFrame& next) {
  const SdlFinger finger{e.touchId, e.fingerId};
  if (fingers_.count(finger)) return;  // already down
  // The smallest id not shown this frame, so the first finger is 0 and ids stay small.
  int id = 0;
  while (findTouch(next, id)) ++id;
  fingers_[finger] = id;
  next.touches.push_back({id, TouchPhase::Began, position});
}

void SdlEventMapper::fingerMoved(const SDL_TouchFingerEvent& e, glm::vec2 position, InputFrame& next) {
  const auto found = fingers_.find({e.touchId, e.fingerId});
  Touch* touch = found == fingers_.end() ? nullptr : findTouch(next, found->second);
  if (!touch || touch->position == position) return;
  touch->position = position;
  if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
}

void SdlEventMapper::fingerUp(const SDL_TouchFingerEvent& e, glm::vec2 position, InputFrame& next) {
  const auto found = fingers_.find({e.touchId, e.fingerId});
  if (found == fingers_.end()) return;
  const int id = found->second;
  fingers_.erase(found);
  Touch* touch = findTouch(next, id);
  if (!touch) return;
  touch->position = position;
  // A tap shorter than a frame still shows Began first; its Ended comes in the next frame.
  if (touch->phase == TouchPhase::Began) {
    endNextFrame_.push_back(id);
  } else {
    touch->phase = TouchPhase::Ended;
  }
}

// The fingers' lifts will never arrive once the app is away: they are cancelled.
void SdlEventMapper::toBackground(InputFrame& next) {
  background_ = true;
  for (Touch& touch : next.touches) {
    if (touch.phase != TouchPhase::Ended) touch.phase = TouchPhase::Cancelled;
  }
  fingers_.clear();
  endNextFrame_.clear();
}

}  // namespace sg
