#pragma once
// A scene or template file, loaded once into objects that live outside the world, ready to be copied.
// Instantiating one copies objects and declared fields and remaps references; no JSON is read again.
//
// File format (scenes and templates alike; a template has exactly one root):
//   { "objects": [ { "name": "Panel", "tag": "IdCard", "active": true,
//                    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//                    "components": [ { "component": "Text", "enabled": true, "text": "Hello" } ],
//                    "children": [ ... ] } ] }
// References to objects and components are paths of names from the file's top ("Canvas/Panel").
// An object with "template": "templates/soul" starts as a copy of that template's tree; its own keys,
// components and children then apply on top.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "AtlasIndex.h"
#include "GameObject.h"

namespace sg {

class TemplateCache;

// Build indices from this one up are development scenes: not shipped, not checked at start-up.
inline constexpr int kFirstDevelopmentScene = 100;
// The most objects one scene or template makes, counting those of the templates it copies: some two
// hundred times the largest the game has (about 500).
inline constexpr size_t kMaxTemplateObjects = 100000;

class Template {
 public:
  const std::string& source() const { return source_; }
  // Pre-order: every parent before its children.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  const std::vector<int>& parents() const { return parents_; }  // local index of the parent, -1 for roots
  size_t componentCount() const { return componentCount_; }
  std::vector<GameObject*> roots() const;

  // Parses a document; throws SceneError naming `source`, the object path and the field.
  static std::unique_ptr<Template> parse(const nlohmann::json& document, const std::string& source,
                                         const std::filesystem::path& assetRoot, TemplateCache& cache);
  // Parses JSON text first (see parseJson: bounded nesting, numbers in range), then as above.
  static std::unique_ptr<Template> parseText(std::string_view text, const std::string& source,
                                             const std::filesystem::path& assetRoot, TemplateCache& cache);

 private:
  std::string source_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<int> parents_;
  size_t componentCount_ = 0;
};

// Loaded templates by path, and the build list of scenes.
class TemplateCache {
 public:
  explicit TemplateCache(std::filesystem::path assetRoot);
  // `path` relative to the assets folder, without ".json". Loads on first use; throws SceneError naming
  // the file, whatever went wrong: also for a folder, a FIFO or a device, or a file over 16 MB.
  std::shared_ptr<const Template> get(const std::string& path);
  // The scene file of a build index, from assets/scenes/build.json and, when there, the development
  // scenes' assets/scenes/dev/build.json; empty when there is none.
  std::string scenePath(int buildIndex);
  std::map<int, std::string> sceneList();
  // Every file loaded so far through this cache: scene and template files and the assets their fields
  // name.
  const std::set<std::filesystem::path>& usedFiles() const { return used_; }
  void noteUsed(const std::filesystem::path& file) { used_.insert(file); }
  // The atlas index of the assets folder, read on first use; throws AtlasError when it is unsound.
  const AtlasIndex& atlas();

 private:
  void loadBuildList();
  void loadBuildList(const std::filesystem::path& file);
  std::filesystem::path assetRoot_;
  std::map<std::string, std::shared_ptr<const Template>> loaded_;
  std::vector<std::string> loading_;  // to report a template that contains itself
  std::map<int, std::string> scenes_;
  bool buildListLoaded_ = false;
  std::set<std::filesystem::path> used_;
  std::optional<AtlasIndex> atlas_;
};

}  // namespace sg
