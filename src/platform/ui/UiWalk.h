#pragma once
// Visits the user interface in drawing order: canvases by sort order (ties in hierarchy order), then
// each canvas's active objects parent first. Shared by drawing and by press handling.
#include <functional>

namespace sg {

class Canvas;
class GameObject;
class World;

void walkUi(const World& world, const std::function<void(const Canvas&, const GameObject&)>& visit);

}  // namespace sg
