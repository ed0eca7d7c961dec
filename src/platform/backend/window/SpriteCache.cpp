#include "SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace sg {

SpriteCache::~SpriteCache() {
  for (auto& kind : textures_)
    for (auto& [name, entry] : kind) entry.texture.destroy(gl_);
}

GLuint SpriteCache::get(const std::string& name, bool mipmaps) {
  auto& kind = textures_[mipmaps];
  auto found = kind.find(name);
  if (found == kind.end()) found = kind.emplace(name, Entry{load(name, mipmaps), scene_}).first;
  found->second.scene = scene_;
  return found->second.texture.id;
}

void SpriteCache::beginFrame(std::uint64_t scene) {
  if (scene != scene_) {
    scene_ = scene;
    framesInScene_ = 0;
    return;
  }
  if (framesInScene_ > kSettleFrames || ++framesInScene_ != kSettleFrames) return;
  for (auto& kind : textures_) {
    for (auto it = kind.begin(); it != kind.end();) {
      if (it->second.scene == scene_) {
        ++it;
        continue;
      }
      it->second.texture.destroy(gl_);
      it = kind.erase(it);
    }
  }
}

Texture SpriteCache::load(const std::string& name, bool mipmaps) const {
  // A name is a plain file name inside the sprites folder, never a way out of it.
  const std::filesystem::path relative(name);
  const bool plain = !name.empty() && relative.is_relative() &&
                     std::none_of(relative.begin(), relative.end(), [](const auto& p) { return p == ".."; });
  if (!plain) {
    log::warning("Sprite name \"" + name + "\" is not a name inside the sprites folder; drawing its tint");
    return {};
  }
  const std::filesystem::path file = folder_ / (name + ".png");
  SDL_Surface* surface = IMG_Load(file.c_str());
  if (!surface) {
    log::warning("Sprite \"" + name + "\" not loaded (" + IMG_GetError() + "); drawing its tint");
    return {};
  }
  Texture texture = Texture::fromSurface(gl_, surface, mipmaps);
  SDL_FreeSurface(surface);
  if (!texture.id) log::warning("Sprite \"" + name + "\" has a pixel format that cannot be converted");
  return texture;
}

}  // namespace sg
