#pragma once
#include <map>
#include <string>

namespace app {

// Makes the game's component types (and the development scenes' ones) loadable from scene data.
void registerGameComponents();

// The least value each of the game's saved numbers may hold, for Prefs::open: the level counts from 1,
// the cash and star balances from 0.
std::map<std::string, int> savedValueFloors();

}  // namespace app
