/*
 * Keeps the current InputFrame in one static object, which setFrame replaces whole and the other
 * Input calls read. A press or release therefore reads true until the next setFrame or reset, and
 * references from touches() or frame() see their contents change then. Keys are also translated to
 * and from their names here.
 */
#include "Input.h"

#include <array>
#include <cctype>

#include "StaticState.h"

namespace sg {

namespace {
InputFrame& current() {
  static InputFrame frame;
  return frame;
}
const int resetInput = StaticState::add([] { current() = {}; });
const Touch kNoTouch{};
// In the order of Key's enumerators: a position here is cast to a Key and back.
constexpr std::array<const char*, 6> kKeyNames = {"None", "Left", "Right", "Space", "Enter", "Escape"};
}  // namespace

std::optional<Key> keyNamed(std::string_view name) {
  // Starts past "None", so that name gives nullopt.
  for (size_t i = 1; i < kKeyNames.size(); ++i) {
    const std::string_view known = kKeyNames[i];
    if (known.size() != name.size()) continue;
    bool same = true;
    for (size_t c = 0; c < name.size() && same; ++c)
      same = std::tolower(static_cast<unsigned char>(name[c])) ==
             std::tolower(static_cast<unsigned char>(known[c]));
    if (same) return Key(i);
  }
  return std::nullopt;
}

const char* keyName(Key key) {
  const auto i = size_t(key);
  return i < kKeyNames.size() ? kKeyNames[i] : "None";
}

bool Input::mouseButtonDown(int button) { return button == 0 && current().leftWentDown; }
bool Input::mouseButtonUp(int button) { return button == 0 && current().leftWentUp; }
bool Input::mouseButton(int button) { return button == 0 && current().leftHeld; }
glm::vec2 Input::mousePosition() { return current().mousePosition; }
int Input::touchCount() { return int(current().touches.size()); }
// An index out of range gives a touch that reads as finger 0 in phase Began, so check touchCount()
// first.
const Touch& Input::touch(int index) {
  const auto& t = current().touches;
  return index >= 0 && size_t(index) < t.size() ? t[size_t(index)] : kNoTouch;
}
const std::vector<Touch>& Input::touches() { return current().touches; }
bool Input::anyKey() { return current().anyKeyHeld; }
bool Input::keyHeld(Key key) { return current().held(key); }
bool Input::keyPressed(Key key) { return current().pressed(key); }
bool Input::otherKey() { return current().otherKeyHeld; }
void Input::setFrame(InputFrame frame) { current() = std::move(frame); }
const InputFrame& Input::frame() { return current(); }

}  // namespace sg
