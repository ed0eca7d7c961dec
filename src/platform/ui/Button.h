#pragma once
// A clickable UiRect. A click is a press that starts and ends on the button. Each click calls the
// operations bound in scene data, in order, then the code listeners of `clicked`, then those of
// `anyClicked`, which hears the clicks of every button (the game's click sound listens there).
//
// While it is not interactable, the button and everything on it are drawn in `disabledColor` (a dimmed
// tint), and a press that starts and ends on it raises `refused` instead: the place for an answer such
// as a Refusal's, since the player did press something.
//   "onClick": [ {"target": "Canvas/Counter", "component": "ClickCounter", "method": "Click"},
//                {"target": "Opener", "component": "SceneOpener", "method": "Open", "argument": 1} ]
// A button may also answer a key ("key": "Escape"): the key going down clicks it while it could be
// pressed (see UiInput).
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Event.h"
#include "platform/scene/Handle.h"

namespace sg {

struct ButtonBinding {
  Handle<Component> target;
  const MethodInfo* method = nullptr;
  std::string componentName;
  MethodArgument argument;
};

class Button : public Component {
 public:
  static const ComponentType& staticType();

  std::vector<ButtonBinding> onClick;
  bool interactable = true;
  Key key = Key::None;  // the key that clicks it too
  // Multiplies the colours of the button and of what is on it while it is not interactable: faded, so
  // what is behind shows through.
  glm::vec4 disabledColor{0.8f, 0.8f, 0.8f, 0.5f};
  Event<> clicked;
  Event<> refused;
  // Raised after every click of any button, once the button's own listeners have run.
  static inline Event<> anyClicked;

  // What a click does; the input system calls it, and so does the script command "click".
  void click();
  // A press on the button while it cannot be clicked; the input system calls it.
  void refuse();
  bool canBeClicked() const;
  // Shown and enabled but not interactable: drawn dimmed, and its presses are refused.
  bool dimmed() const { return !interactable && isActiveAndEnabled(); }
  int clickCount() const { return clicks_; }

 private:
  int clicks_ = 0;
};

}  // namespace sg
