#pragma once
// Where a text sits inside its rectangle. Plain data: the draw list carries it to the renderer.
namespace sg {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

}  // namespace sg
