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
  std::vector<Canvas*> canvases;
  walkUi(world, canvases, visit);
}

void walkUi(const World& world, std::vector<Canvas*>& canvases,
            const std::function<void(const Canvas&, const GameObject&)>& visit) {
  world.findComponents(canvases);
  // A stable insertion sort: a scene has a handful of canvases, and std::stable_sort would allocate.
  for (size_t i = 1; i < canvases.size(); ++i)
    for (size_t k = i; k > 0 && canvases[k]->sortOrder < canvases[k - 1]->sortOrder; --k)
      std::swap(canvases[k], canvases[k - 1]);
  for (const Canvas* c : canvases)
    if (c->isActiveAndEnabled()) visitTree(*c, c->gameObject(), visit);
}

}  // namespace sg
