#include "LayoutReport.h"

#include <map>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiWalk.h"

namespace app {

namespace {
nlohmann::json numbers(const glm::vec4& r) { return {r.x, r.y, r.z, r.w}; }

}  // namespace

nlohmann::json layoutReport(const sg::World& world, const sg::DrawList& list,
                            const std::vector<sg::DrawnText>& texts, glm::ivec2 window) {
  // The list is laid out on the stage; the report speaks in window pixels, as the screenshot does.
  const glm::vec4 shift{glm::vec2(list.stageOrigin), 0.0f, 0.0f};
  auto box = [&](const glm::vec4& r) { return numbers(r + shift); };
  // Objects drawn as an image in this frame, with their rectangle: the candidates for a panel.
  std::map<const sg::GameObject*, glm::vec4> images;
  for (const sg::UiItem& item : list.ui) {
    const sg::GameObject* o = world.object(item.source);
    if (o && item.kind == sg::UiItem::Kind::Image) images.emplace(o, item.rect);
  }
  nlohmann::json items = nlohmann::json::array();
  for (size_t i = 0; i < list.ui.size(); ++i) {
    const sg::UiItem& item = list.ui[i];
    const sg::GameObject* o = world.object(item.source);
    if (!o) continue;
    nlohmann::json entry = {{"path", o->path()}, {"rect", box(item.rect)}, {"onWindow", item.onWindow}};
    if (const sg::Canvas* canvas = o->getComponentInParent<sg::Canvas>())
      entry["canvas"] = canvas->gameObject().path();
    nlohmann::json panels = nlohmann::json::array();
    for (const sg::GameObject* up = o->parent(); up; up = up->parent()) {
      if (auto found = images.find(up); found != images.end())
        panels.push_back({up->path(), box(found->second)});
    }
    entry["panels"] = panels;
    if (item.kind == sg::UiItem::Kind::Text) {
      entry["kind"] = "text";
      entry["text"] = item.text;
      entry["fontPixels"] = item.fontPixels;
      entry["color"] = numbers(item.color);
      if (i < texts.size()) {
        entry["ink"] = box(texts[i].ink);
        entry["splitWord"] = texts[i].splitWord;
        entry["missingGlyph"] = texts[i].missingGlyph;
      }
    } else {
      entry["kind"] = item.sprite.empty() ? "fill" : "image";
      entry["sprite"] = item.sprite;
      entry["color"] = numbers(item.color);
    }
    items.push_back(std::move(entry));
  }
  // Canvases in drawing order; a modal one hides what is drawn before it from the player's hands.
  nlohmann::json canvases = nlohmann::json::array();
  sg::walkUi(world, [&](const sg::Canvas& canvas, const sg::GameObject& o) {
    if (&o == &canvas.gameObject())
      canvases.push_back({{"path", o.path()}, {"sortOrder", canvas.sortOrder}, {"modal", canvas.modal}});
  });
  return {{"scene", world.sceneIndex()},
          {"width", window.x},
          {"height", window.y},
          {"stage", {list.stageOrigin.x, list.stageOrigin.y, list.width, list.height}},
          {"items", items},
          {"canvases", canvases}};
}

}  // namespace app
