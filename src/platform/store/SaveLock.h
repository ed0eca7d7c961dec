#pragma once
// One running copy of the game per saved file. Two copies on one file each save what they hold, so
// whichever saves last undoes the other's progress without a word. The copy that uses a saved file holds
// an exclusive lock (flock) on "<file>.lock" beside it for as long as the process lives; another copy
// finds the lock taken and stops before it plays. The lock goes with the process however it ends, a
// crash or a kill included, so no stale lock can shut the player out. The lock file itself stays: one
// removed while a copy runs would let the next copy lock a new file of the same name.
#include <filesystem>
#include <string>

namespace sg::save_lock {

// Takes the lock of `file` unless this process holds it already, and lets go of the one it held for
// another file. False when another process holds it; `holder` then names that process where its lock
// file says ("process 1234"). Where no lock file can be made (a read-only disk, no folder), goes on
// without one: no copy can save there either, so none can undo another's progress.
bool take(const std::filesystem::path& file, std::string& holder);

}  // namespace sg::save_lock
