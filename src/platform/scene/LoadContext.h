#pragma once
// State of loading one scene or template file, handed to field codecs: where in the file we are (for
// error messages), the asset folder, and the references to resolve once every object exists.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Id.h"

namespace sg {

class Component;
class ComponentType;
class TemplateCache;

// A scene or template file that cannot be loaded. what() names the file, the object path and the field.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A field's value is not what the field takes; the loader adds the location.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Resolves `path` (object names from the file's top, joined with '/') after the whole file is built.
  // expected == nullptr: a reference to the object itself; otherwise to its first component for which
  // `expected` returns true. An empty path is a null reference.
  using Check = std::function<bool(const Component&)>;
  virtual void deferReference(std::string path, Check expected, std::string expectedName,
                              std::function<void(Id)> assign) = 0;
  virtual const std::filesystem::path& assetRoot() const = 0;
  virtual TemplateCache& templates() = 0;
  // Called with each asset file a field names once it is found, so the build can list what the game's
  // scenes need (see TemplateCache::usedFiles).
  virtual void noteAsset(const std::filesystem::path& /*file*/) {}
};

// Maps the ids of a template's objects and components to those of one instance of it.
class IdMap {
 public:
  Id map(Id id) const {
    if (id.generation != kTemplateGeneration) return id;
    const auto& table = (id.index & kComponentBit) ? components : objects;
    uint32_t index = id.index & ~kComponentBit;
    return index < table.size() ? table[index] : Id{};
  }
  static constexpr uint32_t kComponentBit = 0x80000000u;
  std::vector<Id> objects;
  std::vector<Id> components;
};

}  // namespace sg
