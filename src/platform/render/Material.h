#pragma once
// Colour parameters of one renderer's material, by name. The main colour is "_Color"; its alpha is the
// opacity.
#include <glm/vec4.hpp>
#include <map>
#include <string>

namespace sg {

struct Material {
  std::map<std::string, glm::vec4> colors{{"_Color", glm::vec4(1.0f)}};

  glm::vec4 color() const { return getColor("_Color"); }
  void setColor(const glm::vec4& c) { colors["_Color"] = c; }
  glm::vec4 getColor(const std::string& name) const {
    auto it = colors.find(name);
    return it == colors.end() ? glm::vec4(1.0f) : it->second;
  }
  void setColor(const std::string& name, const glm::vec4& c) { colors[name] = c; }
  bool hasColor(const std::string& name) const { return colors.count(name) != 0; }
};

}  // namespace sg
