#pragma once
// A clickable UiRect. A click is a press that starts and ends on the button. Each click calls the
// operations bound in scene data, in order, then the code listeners of `clicked`.
//   "onClick": [ {"target": "Canvas/Counter", "component": "ClickCounter", "method": "Click"},
//                {"target": "Opener", "component": "SceneOpener", "method": "Open", "argument": 1} ]
#include <string>
#include <vector>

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
  Event<> clicked;

  // What a click does; the input system calls it, and so does the script command "click".
  void click();
  bool canBeClicked() const;
  int clickCount() const { return clicks_; }

 private:
  int clicks_ = 0;
};

}  // namespace sg
