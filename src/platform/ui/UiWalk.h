#pragma once
// Visits the user interface in drawing order: canvases by sort order (ties in hierarchy order), then
// each canvas's active objects parent first. Shared by drawing and by press handling.
#include <functional>
#include <vector>

namespace sg {

class Canvas;
class GameObject;
class World;

void walkUi(const World& world, const std::function<void(const Canvas&, const GameObject&)>& visit);
// The same with the list of canvases in `canvases`, which keeps its room: for code that runs every frame.
void walkUi(const World& world, std::vector<Canvas*>& canvases,
            const std::function<void(const Canvas&, const GameObject&)>& visit);

}  // namespace sg
