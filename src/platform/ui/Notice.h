#pragma once
// A banner over every scene that tells the player what the game cannot put right by itself (that
// progress cannot be saved, say), as the web page's notice does. It is made from the template
// "templates/notice" when first shown and kept across scene switches; it takes no press, so the game
// goes on beneath it.
#include <string>

#include "platform/scene/Handle.h"

namespace sg {

class GameObject;
class World;

class Notice {
 public:
  static constexpr const char* kTemplate = "templates/notice";

  // Shows `text` on the banner; an empty text hides it. Nothing happens when the text is the one shown.
  void show(World& world, const std::string& text);

 private:
  Handle<GameObject> banner_;
  std::string text_;
};

}  // namespace sg
