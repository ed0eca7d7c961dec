#include "SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "HalfSize.h"
#include "platform/core/Log.h"

namespace sg {
namespace {

// Uploads a page converted to RGBA a band of rows at a time: the whole page's RGBA copy would be a scene's
// biggest allocation, and the allocator keeps such memory long after it is freed. Without mipmaps, which
// are made from the whole page.
Texture uploadInBands(const GlFunctions& gl, SDL_Surface* surface) {
  constexpr int kBandBytes = 1 << 20;
  Texture texture{0, surface->w, surface->h};
  gl.GenTextures(1, &texture.id);
  gl.BindTexture(GL_TEXTURE_2D, texture.id);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, surface->w, surface->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // The band is a view of the page's own rows that converts exactly as the whole page would.
  Uint32 key = 0;
  const bool keyed = SDL_GetColorKey(surface, &key) == 0;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetSurfaceBlendMode(surface, &blend);
  const int band = std::max(1, kBandBytes / (surface->w * 4));
  for (int y = 0; y < surface->h; y += band) {
    const int rows = std::min(band, surface->h - y);
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<Uint8*>(surface->pixels) + y * surface->pitch, surface->w, rows,
        surface->format->BitsPerPixel, surface->pitch, surface->format->format);
    if (view && surface->format->palette) SDL_SetSurfacePalette(view, surface->format->palette);
    if (view && keyed) SDL_SetColorKey(view, SDL_TRUE, key);
    if (view) SDL_SetSurfaceBlendMode(view, blend);
    SDL_Surface* rgba = view ? SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(view);
    if (!rgba) {
      texture.destroy(gl);
      return {};
    }
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, y, rgba->w, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    SDL_FreeSurface(rgba);
  }
  gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  Texture::finish(gl, false);
  return texture;
}

// Gives the memory a picture's load freed back to the system. Decoded and converted pixels are a
// scene's biggest passing allocations; once the allocator has kept one such block instead of unmapping
// it, later ones land in its heap between the driver's textures and stay resident after they are freed.
void releaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

// `surface` halved `halvings` times (it is freed on the way); as it came when it cannot be.
SDL_Surface* shrunk(SDL_Surface* surface, int halvings) {
  for (int i = 0; i < halvings && surface->w > 1 && surface->h > 1; ++i) {
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* half = halfSize(rgba);
    if (rgba != surface && rgba) SDL_FreeSurface(rgba);
    if (!half) break;
    SDL_FreeSurface(surface);
    surface = half;
  }
  return surface;
}

std::uint32_t bigEndian32(const unsigned char* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The PNG picture in `file`, decoded only once its header says that each side fits `maxSide`: the decoder
// makes room for whatever size the header claims, and a few bytes may claim 60000x60000. Null, with
// `problem` saying why, when it is no PNG, is too big or does not decode.
SDL_Surface* loadPng(const std::filesystem::path& file, int maxSide, std::string& problem) {
  SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
  if (!in) {
    problem = SDL_GetError();
    return nullptr;
  }
  // The signature, then the first chunk, which must be the header: length, "IHDR", width, height.
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  unsigned char head[24] = {};
  SDL_Surface* surface = nullptr;
  if (SDL_RWread(in, head, 1, sizeof head) != sizeof head || std::memcmp(head, kSignature, 8) != 0 ||
      std::memcmp(head + 12, "IHDR", 4) != 0) {
    problem = "it is not a PNG picture";
  } else if (const std::uint32_t w = bigEndian32(head + 16), h = bigEndian32(head + 20);
             w > std::uint32_t(maxSide) || h > std::uint32_t(maxSide)) {
    problem = "its header says " + std::to_string(w) + "x" + std::to_string(h) + ", more than the " +
              std::to_string(maxSide) + " pixels a side that a texture may have";
  } else if (SDL_RWseek(in, 0, RW_SEEK_SET) != 0 || !(surface = IMG_LoadPNG_RW(in))) {
    problem = IMG_GetError();
  }
  SDL_RWclose(in);
  return surface;
}

}  // namespace

SpriteCache::SpriteCache(const GlFunctions& gl, std::filesystem::path folder)
    : gl_(gl), folder_(std::move(folder)), maxSide_(largestSide(gl)) {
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

int SpriteCache::largestSide(const GlFunctions& gl) {
  GLint texture = 0;
  gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
  // Every OpenGL ES 3 driver takes 2048; one that does not answer is taken at that.
  if (texture <= 0) texture = 2048;
  return std::min(int(texture), kMaxSide);
}

size_t SpriteCache::size() const {
  return textures_[0].size() + textures_[1].size() +
         size_t(std::count_if(pages_.begin(), pages_.end(), [](const Entry& e) { return e.held; }));
}

void SpriteCache::release(const std::string& name, bool mipmaps) {
  auto& kind = textures_[mipmaps];
  const auto found = kind.find(name);
  if (found == kind.end()) return;
  found->second.texture.destroy(gl_);
  kind.erase(found);
}

size_t SpriteCache::bytes() const {
  size_t total = 0;
  for (const Entry& page : pages_) total += page.texture.bytes();
  for (const auto& kind : textures_)
    for (const auto& [name, entry] : kind) total += entry.texture.bytes();
  return total;
}

SpriteRegion SpriteCache::get(const std::string& name, bool mipmaps) {
  if (const AtlasSprite* packed = atlas_.find(name)) {
    const AtlasPage& page = atlas_.pages()[size_t(packed->page)];
    Entry& entry = pages_[size_t(packed->page)];
    const int halvings = page.mipmaps ? 0 : shrink_;
    if (entry.held && entry.texture.id && entry.halvings > halvings) {
      entry.texture.destroy(gl_);  // the screen grew since: the page is wanted sharper
      entry.held = false;
    }
    if (!entry.held) entry = {loadPage(page, halvings), scene_, true, halvings};
    entry.scene = scene_;
    const float w = float(page.width), h = float(page.height);
    const float fw = float(packed->fullWidth), fh = float(packed->fullHeight);
    return {entry.texture.id,
            {float(packed->x) / w, float(packed->y) / h, float(packed->x + packed->width) / w,
             float(packed->y + packed->height) / h},
            {float(packed->trimX) / fw, float(packed->trimY) / fh, float(packed->trimX + packed->width) / fw,
             float(packed->trimY + packed->height) / fh},
            page.mipmaps && !mipmaps};
  }
  auto& kind = textures_[mipmaps];
  auto found = kind.find(name);
  const int halvings = mipmaps ? 0 : shrink_;
  if (found != kind.end() && found->second.texture.id && found->second.halvings > halvings) {
    found->second.texture.destroy(gl_);  // the screen grew since: the picture is wanted sharper
    kind.erase(found);
    found = kind.end();
  }
  if (found == kind.end())
    found = kind.emplace(name, Entry{load(name, mipmaps, halvings), scene_, true, halvings}).first;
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

Texture SpriteCache::loadPage(const AtlasPage& page, int halvings) const {
  // The index checked the page's name; its picture must be the size the index was packed for.
  const std::filesystem::path file = folder_ / page.file;
  std::string problem;
  SDL_Surface* surface = loadPng(file, maxSide_, problem);
  if (!surface) {
    log::warning("Atlas page \"" + page.file + "\" not loaded (" + problem +
                 "); its sprites draw as their tint");
    return {};
  }
  Texture texture;
  if (surface->w != page.width || surface->h != page.height) {
    log::warning("Atlas page \"" + page.file + "\" is " + std::to_string(surface->w) + "x" +
                 std::to_string(surface->h) + ", not the " + std::to_string(page.width) + "x" +
                 std::to_string(page.height) + " of the index; its sprites draw as their tint");
  } else {
    // Halved, the page keeps its sprites where they were in fractions of its size; the half is RGBA
    // already and uploads as it is.
    surface = shrunk(surface, halvings);
    texture = surface->format->format == SDL_PIXELFORMAT_RGBA32 || page.mipmaps
                  ? Texture::fromSurface(gl_, surface, page.mipmaps)
                  : uploadInBands(gl_, surface);
    if (!texture.id)
      log::warning("Atlas page \"" + page.file + "\" has a pixel format that cannot be converted");
  }
  SDL_FreeSurface(surface);
  releaseFreedMemory();
  return texture;
}

Texture SpriteCache::load(const std::string& name, bool mipmaps, int halvings) const {
  // A name is a plain file name inside the sprites folder, never a way out of it.
  const std::filesystem::path relative(name);
  const bool plain = !name.empty() && relative.is_relative() &&
                     std::none_of(relative.begin(), relative.end(), [](const auto& p) { return p == ".."; });
  if (!plain) {
    log::warning("Sprite name \"" + name + "\" is not a name inside the sprites folder; drawing its tint");
    return {};
  }
  const std::filesystem::path file = folder_ / (name + ".png");
  std::string problem;
  SDL_Surface* surface = loadPng(file, maxSide_, problem);
  if (!surface) {
    log::warning("Sprite \"" + name + "\" not loaded (" + problem + "); drawing its tint");
    return {};
  }
  surface = shrunk(surface, halvings);
  Texture texture = Texture::fromSurface(gl_, surface, mipmaps);
  SDL_FreeSurface(surface);
  releaseFreedMemory();
  if (!texture.id) log::warning("Sprite \"" + name + "\" has a pixel format that cannot be converted");
  return texture;
}

}  // namespace sg
