#pragma once
// A frame's user interface as the player saw it, for layout checks: the stage in the window, and every
// drawn image and text with its rectangle in window pixels (origin bottom left), the ink a text really
// covered, the canvas it belongs to, the panels it sits on (its ancestors drawn as an image, nearest
// first) and whether it is laid out on the whole window rather than the stage; and the canvases in
// drawing order.
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/scene/World.h"

namespace app {

nlohmann::json layoutReport(const sg::World& world, const sg::DrawList& list,
                            const std::vector<sg::DrawnText>& texts, glm::ivec2 window);

}  // namespace app
