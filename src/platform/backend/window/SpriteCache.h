#pragma once
// Pictures from <assets>/sprites/<name>.png, loaded on first use and kept while the window lives.
#include <filesystem>
#include <string>
#include <unordered_map>

#include "Texture.h"

namespace sg {

class SpriteCache {
 public:
  SpriteCache(const GlFunctions& gl, std::filesystem::path folder) : gl_(gl), folder_(std::move(folder)) {}
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The picture's texture id, or 0 when it is missing or unreadable; that is warned about once per name.
  GLuint get(const std::string& name);

 private:
  Texture load(const std::string& name) const;

  const GlFunctions& gl_;
  std::filesystem::path folder_;
  std::unordered_map<std::string, Texture> textures_;
};

}  // namespace sg
