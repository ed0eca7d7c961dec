#pragma once
// Pictures from <assets>/sprites/<name>.png, loaded on first use. Only the GL texture is kept: the decoded
// pixels go as soon as they are uploaded. When the scene changes, the pictures the new scene has not
// drawn within its first seconds are freed, so a scene holds only its own in memory.
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "Texture.h"

namespace sg {

class SpriteCache {
 public:
  // Frames a new scene has to draw a picture before the pictures of the scene before it go.
  static constexpr int kSettleFrames = 180;

  SpriteCache(const GlFunctions& gl, std::filesystem::path folder) : gl_(gl), folder_(std::move(folder)) {}
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The picture's texture id, or 0 when it is missing or unreadable; that is warned about once per name
  // and kind. Pictures in the 3D scene are seen small and need mipmaps; the interface draws its pictures
  // near their baked size and goes without, which saves a quarter of their memory.
  GLuint get(const std::string& name, bool mipmaps);
  // Call once a frame, before its first get(), with the frame's scene (DrawList::scene).
  void beginFrame(std::uint64_t scene);
  // Pictures held, loaded or not (a missing one is remembered so it is warned about once).
  size_t size() const { return textures_[0].size() + textures_[1].size(); }

 private:
  struct Entry {
    Texture texture;
    std::uint64_t scene = 0;  // the last scene that drew it
  };
  Texture load(const std::string& name, bool mipmaps) const;

  const GlFunctions& gl_;
  std::filesystem::path folder_;
  std::unordered_map<std::string, Entry> textures_[2];  // without mipmaps, and with
  std::uint64_t scene_ = 0;
  int framesInScene_ = 0;
};

}  // namespace sg
