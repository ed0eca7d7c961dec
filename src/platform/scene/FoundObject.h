#pragma once
// A descendant found by path once and then kept, for code that looks the same path up every frame
// (animation tracks, mesh pieces on bones). It looks again when the path changes or the world's
// hierarchy does (an object added, moved, renamed or destroyed); until then a path that named nothing
// still names nothing, without a search. An empty path is the object itself.
#include <cstdint>
#include <string>

#include "GameObject.h"
#include "Handle.h"

namespace sg {

class FoundObject {
 public:
  GameObject* resolve(GameObject& from, const std::string& path);

 private:
  std::string path_;
  Handle<GameObject> object_;
  std::uint64_t hierarchy_ = 0;  // the world's hierarchyVersion() when it looked; 0: never
};

}  // namespace sg
