#include "UiWalk.h"

#include <algorithm>

#include "Canvas.h"
#include "platform/scene/World.h"

namespace sg {

namespace {
void visitTree(const Canvas& canvas, const GameObject& o,
               const std::function<void(const Canvas&, const GameObject&)>& visit) {
  if (!o.activeInHierarchy()) return;
  // A nested canvas is drawn in its own turn.
  if (&o != &canvas.gameObject() && o.getComponent<Canvas>()) return;
  visit(canvas, o);
  for (const GameObject* child : o.children()) visitTree(canvas, *child, visit);
}
}  // namespace

void walkUi(const World& world, const std::function<void(const Canvas&, const GameObject&)>& visit) {
  std::vector<Canvas*> canvases = world.findComponents<Canvas>();
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  for (const Canvas* c : canvases)
    if (c->isActiveAndEnabled()) visitTree(*c, c->gameObject(), visit);
}

}  // namespace sg
