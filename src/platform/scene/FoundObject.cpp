/*
 * Caches one path lookup under the world's hierarchy version; with no world the version is 0,
 * which never matches, so each call searches.
 */
#include "FoundObject.h"

#include "World.h"

namespace sg {

GameObject* FoundObject::resolve(GameObject& from, const std::string& path) {
  const std::uint64_t hierarchy = World::exists() ? World::current().hierarchyVersion() : 0;
  if (hierarchy != 0 && hierarchy == hierarchy_ && path == path_) return object_.get();
  path_ = path;
  hierarchy_ = hierarchy;
  GameObject* found = path.empty() ? &from : from.find(path);
  object_ = found;
  return found;
}

}  // namespace sg
