#pragma once
// A descendant found by path once and then kept as a handle, for code that looks the same path up every
// frame (animation tracks, mesh pieces on bones). It looks again when the path changes or the object
// it found is destroyed; an empty path is the object itself.
#include <string>

#include "GameObject.h"
#include "Handle.h"

namespace sg {

class FoundObject {
 public:
  GameObject* resolve(GameObject& from, const std::string& path) {
    if (GameObject* found = object_.get(); found && path == path_) return found;
    path_ = path;
    GameObject* found = path.empty() ? &from : from.find(path);
    object_ = found;
    return found;
  }

 private:
  std::string path_;
  Handle<GameObject> object_;
};

}  // namespace sg
