/*
 * Keeps one process-wide InputFrame that setFrame replaces whole, so the static readers agree with
 * each other until the next call. References from touches, touch and frame can point into it, so
 * don't hold them across setFrame.
 */
#include "Input.h"

#include "StaticState.h"

namespace sg {

namespace {
InputFrame& current() {
  static InputFrame frame;
  return frame;
}
const int resetInput = StaticState::add([] { current() = {}; });
const Touch kNoTouch{};
}  // namespace

bool Input::mouseButtonDown(int button) { return button == 0 && current().leftWentDown; }
bool Input::mouseButtonUp(int button) { return button == 0 && current().leftWentUp; }
bool Input::mouseButton(int button) { return button == 0 && current().leftHeld; }
glm::vec2 Input::mousePosition() { return current().mousePosition; }
int Input::touchCount() { return int(current().touches.size()); }
// An index out of range, such as -1 or touchCount(), yields kNoTouch, which reads as finger 0
// beginning at (0, 0).
const Touch& Input::touch(int index) {
  const auto& t = current().touches;
  return index >= 0 && size_t(index) < t.size() ? t[size_t(index)] : kNoTouch;
}
const std::vector<Touch>& Input::touches() { return current().touches; }
bool Input::anyKey() { return current().anyKeyHeld; }
void Input::setFrame(InputFrame frame) { current() = std::move(frame); }
const InputFrame& Input::frame() { return current(); }

}  // namespace sg
