#pragma once
// Pictures from <assets>/sprites: a sprite packed into an atlas page at build time (sprites/atlas.json)
// is drawn from its page, any other from <name>.png. Pages and pictures load on first use. Only the GL
// texture is kept: the decoded pixels go as soon as they are uploaded, and the memory they took goes back
// to the system. When the scene changes, the pages and pictures the new scene has not drawn within its
// first seconds are freed, so a scene holds only its own in memory.
#include <cstdint>
#include <filesystem>
#include <glm/vec4.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "Texture.h"
#include "platform/scene/AtlasIndex.h"

namespace sg {

// What to draw a sprite with: its texture, the rectangle of it on that texture, and the part of the whole
// picture that rectangle is (a sprite on a page is cut down to its ink).
struct SpriteRegion {
  GLuint texture = 0;          // 0: missing, drawn as its tint
  glm::vec4 uv{0, 0, 1, 1};    // u0, v0, u1, v1 on the texture, v = 0 at its top row
  glm::vec4 part{0, 0, 1, 1};  // x0, y0, x1, y1 of the part in the whole picture, 0..1 from its top left
  // Asked for without mipmaps from a page that has them: sampled from its full-size level only, so the
  // interface shows it as sharp as a picture of its own.
  bool fullLevel = false;
};

class SpriteCache {
 public:
  // Frames a new scene has to draw a picture before the pictures of the scene before it go.
  static constexpr int kSettleFrames = 180;
  // The longest side of a picture that is loaded, where the driver takes more: a picture is decoded whole
  // before it is uploaded, and one of 8192x8192 already takes 256 MB.
  static constexpr int kMaxSide = 8192;

  // Reads the atlas index in `folder`; an unsound one is warned about and left out, so the sprites on it
  // draw as their tint.
  SpriteCache(const GlFunctions& gl, std::filesystem::path folder);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The sprite's texture and rectangle; texture 0 when it is missing or unreadable, no PNG, or said by
  // its header to be larger than largestSide() on a side, which is warned about once per name and kind.
  // Pictures in the 3D scene are seen small and need mipmaps; the interface draws its pictures near their
  // baked size and goes without, which saves a quarter of their memory. A page has mipmaps or not as the
  // index says, whichever is asked.
  SpriteRegion get(const std::string& name, bool mipmaps);
  // Call once a frame, before its first get(), with the frame's scene (DrawList::scene).
  void beginFrame(std::uint64_t scene);
  // How many times interface pictures and pages loaded from now on are halved in size: 1 where the
  // screen shows them at half their baked size or less, so a small screen holds a quarter of their
  // pixels; 0 otherwise. One loaded smaller than the screen now wants loads again, sharper, when next
  // drawn. Those with mipmaps are never shrunk: the 3D scene shows them larger than baked up close.
  void setShrink(int halvings) { shrink_ = halvings < 0 ? 0 : halvings; }
  // The texture held for a picture of its own (not on a page), without loading it: null when not held.
  const Texture* find(const std::string& name, bool mipmaps) const {
    const auto found = textures_[mipmaps].find(name);
    return found == textures_[mipmaps].end() ? nullptr : &found->second.texture;
  }
  // Frees a picture of its own (not one on a page) now: one that is drawn into a picture held elsewhere
  // and not needed until that is drawn again. It loads again when next asked for.
  void release(const std::string& name, bool mipmaps);
  // Pictures and pages held, loaded or not (a missing one is remembered so it is warned about once).
  size_t size() const;
  // Bytes the pictures and pages loaded now hold on the GPU.
  size_t bytes() const;
  // The longest side of a picture loaded: the largest texture the driver takes, at most kMaxSide.
  static int largestSide(const GlFunctions& gl);

 private:
  struct Entry {
    Texture texture;
    std::uint64_t scene = 0;  // the last scene that drew it
    bool held = false;        // loaded, or found missing (pages only)
    int halvings = 0;         // of the baked size, when it was loaded
  };
  Texture load(const std::string& name, bool mipmaps, int halvings) const;
  Texture loadPage(const AtlasPage& page, int halvings) const;

  const GlFunctions& gl_;
  std::filesystem::path folder_;
  AtlasIndex atlas_;
  std::vector<Entry> pages_;                            // parallel to atlas_.pages()
  std::unordered_map<std::string, Entry> textures_[2];  // files of their own: without mipmaps, and with
  std::uint64_t scene_ = 0;
  int framesInScene_ = 0;
  int shrink_ = 0;
  int maxSide_;
};

}  // namespace sg
