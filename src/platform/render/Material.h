#pragma once
// Colour parameters of one renderer's material, by name. The main colour is "_Color"; its alpha is the
// opacity. It is kept apart from the others, since drawing reads it for every piece every frame.
#include <glm/vec4.hpp>
#include <map>
#include <string>

namespace sg {

struct Material {
  static constexpr const char* kMainColor = "_Color";

  glm::vec4 mainColor{1.0f};
  std::map<std::string, glm::vec4> colors;  // the other parameters

  glm::vec4 color() const { return mainColor; }
  void setColor(const glm::vec4& c) { mainColor = c; }
  glm::vec4 getColor(const std::string& name) const {
    if (name == kMainColor) return mainColor;
    auto it = colors.find(name);
    return it == colors.end() ? glm::vec4(1.0f) : it->second;
  }
  void setColor(const std::string& name, const glm::vec4& c) {
    if (name == kMainColor)
      mainColor = c;
    else
      colors[name] = c;
  }
  bool hasColor(const std::string& name) const { return name == kMainColor || colors.count(name) != 0; }
};

}  // namespace sg
