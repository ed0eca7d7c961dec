#pragma once
// How wide a line of the game's font (DejaVu Sans) is, in ems, from the advance widths of its letters:
// for choosing a font size before the text is drawn. Letters, the space and the card's bullet count
// what the font gives them; any other character counts as wide as the widest letter, so a line is never
// measured narrower than it draws.
#include <string_view>

float TextWidthEm(std::string_view utf8);
