#include "SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace sg {

SpriteCache::SpriteCache(const GlFunctions& gl, std::filesystem::path folder)
    : gl_(gl), folder_(std::move(folder)) {
  try {
    atlas_ = AtlasIndex::read(folder_ / "atlas.json");
  } catch (const AtlasError& e) {
    log::warning(std::string("Atlas index left out, its sprites draw as their tint: ") + e.what());
  }
  pages_.resize(atlas_.pages().size());
}

SpriteCache::~SpriteCache() {
  for (auto& page : pages_) page.texture.destroy(gl_);
  for (auto& kind : textures_)
    for (auto& [name, entry] : kind) entry.texture.destroy(gl_);
}

size_t SpriteCache::size() const {
  return textures_[0].size() + textures_[1].size() +
         size_t(std::count_if(pages_.begin(), pages_.end(), [](const Entry& e) { return e.held; }));
}

SpriteRegion SpriteCache::get(const std::string& name, bool mipmaps) {
  if (const AtlasSprite* packed = atlas_.find(name)) {
    const AtlasPage& page = atlas_.pages()[size_t(packed->page)];
    Entry& entry = pages_[size_t(packed->page)];
    if (!entry.held) entry = {loadPage(page), scene_, true};
    entry.scene = scene_;
    const float w = float(page.width), h = float(page.height);
    const float fw = float(packed->fullWidth), fh = float(packed->fullHeight);
    return {entry.texture.id,
            {float(packed->x) / w, float(packed->y) / h, float(packed->x + packed->width) / w,
             float(packed->y + packed->height) / h},
            {float(packed->trimX) / fw, float(packed->trimY) / fh, float(packed->trimX + packed->width) / fw,
             float(packed->trimY + packed->height) / fh}};
  }
  auto& kind = textures_[mipmaps];
  auto found = kind.find(name);
  if (found == kind.end()) found = kind.emplace(name, Entry{load(name, mipmaps), scene_, true}).first;
  found->second.scene = scene_;
  return {found->second.texture.id};
}

void SpriteCache::beginFrame(std::uint64_t scene) {
  if (scene != scene_) {
    scene_ = scene;
    framesInScene_ = 0;
    return;
  }
  if (framesInScene_ > kSettleFrames || ++framesInScene_ != kSettleFrames) return;
  for (auto& page : pages_) {
    if (!page.held || page.scene == scene_) continue;
    page.texture.destroy(gl_);
    page = {};
  }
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

Texture SpriteCache::loadPage(const AtlasPage& page) const {
  // The index checked the page's name; its picture must be the size the index was packed for.
  const std::filesystem::path file = folder_ / page.file;
  SDL_Surface* surface = IMG_Load(file.c_str());
  if (!surface) {
    log::warning("Atlas page \"" + page.file + "\" not loaded (" + IMG_GetError() +
                 "); its sprites draw as their tint");
    return {};
  }
  Texture texture;
  if (surface->w != page.width || surface->h != page.height) {
    log::warning("Atlas page \"" + page.file + "\" is " + std::to_string(surface->w) + "x" +
                 std::to_string(surface->h) + ", not the " + std::to_string(page.width) + "x" +
                 std::to_string(page.height) + " of the index; its sprites draw as their tint");
  } else {
    texture = Texture::fromSurface(gl_, surface, page.mipmaps);
    if (!texture.id)
      log::warning("Atlas page \"" + page.file + "\" has a pixel format that cannot be converted");
  }
  SDL_FreeSurface(surface);
  return texture;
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
