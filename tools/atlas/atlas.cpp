// atlas CONFIG SPRITES PAGES INDEX: packs baked sprites into atlas pages.
//   CONFIG   the pages and the sprites on each (assets/art/atlas.json):
//            {"pages": [{"name": "gate", "mipmaps": false, "padding": 2, "width": 2048, "height": 2048,
//                        "sprites": ["ui/panel_card", ...]}, ...]}
//   SPRITES  the folder of the sprites as baked, SPRITES/<name>.png
//   PAGES    where each page goes, PAGES/<page name>.png (shrunk afterwards like any baked picture)
//   INDEX    the index the game reads: every sprite's page and rectangle (see platform/scene/AtlasIndex.h)
// Each sprite is cut down to its ink (and a transparent pixel around it); the index keeps where that
// part sits in the whole picture, so the game draws it exactly where the whole picture would go.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "AtlasPacker.h"
#include "AtlasPage.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Loaded {
  std::string name;
  SDL_Surface* surface = nullptr;  // RGBA32
  atlas::Rect part;
};

SDL_Surface* loadRgba(const fs::path& file) {
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) throw std::runtime_error("cannot read " + file.string() + ": " + IMG_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) throw std::runtime_error("cannot convert " + file.string() + ": " + SDL_GetError());
  return rgba;
}

json packPage(const json& config, int pageIndex, const fs::path& sprites, const fs::path& pages, json& index,
              std::set<std::string>& seen) {
  const std::string name = config.at("name").get<std::string>();
  if (name.empty() || name.find_first_of("/\\.") != std::string::npos)
    throw std::runtime_error("page name \"" + name + "\" must be a plain word");
  const bool mipmaps = config.value("mipmaps", false);
  const int padding = config.value("padding", 2);
  const int maxWidth = config.value("width", 2048), maxHeight = config.value("height", 2048);
  std::vector<Loaded> loaded;
  struct Free {
    std::vector<Loaded>& list;
    ~Free() {
      for (Loaded& l : list) SDL_FreeSurface(l.surface);
    }
  } freeAll{loaded};
  std::vector<atlas::Size> sizes;
  std::vector<std::string> names;
  for (const json& sprite : config.at("sprites")) {
    Loaded l;
    l.name = sprite.get<std::string>();
    if (!seen.insert(l.name).second) throw std::runtime_error("sprite \"" + l.name + "\" is on two pages");
    loaded.push_back(l);
    loaded.back().surface = loadRgba(sprites / (l.name + ".png"));
    loaded.back().part = atlas::inkWithMargin(loaded.back().surface);
    sizes.push_back({loaded.back().part.width, loaded.back().part.height});
    names.push_back(l.name);
  }
  // Mipmapped pages align to their padding, so the first levels' texel blocks stay inside one sprite.
  const atlas::Packing packing =
      atlas::pack(sizes, names, maxWidth, maxHeight, padding, mipmaps ? padding : 1);
  SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, std::max(packing.width, 1),
                                                     std::max(packing.height, 1), 32, SDL_PIXELFORMAT_RGBA32);
  if (!page) throw std::runtime_error(std::string("no page surface: ") + SDL_GetError());
  SDL_FillRect(page, nullptr, 0);
  for (size_t i = 0; i < loaded.size(); ++i) {
    const Loaded& l = loaded[i];
    atlas::blitPadded(page, l.surface, l.part, packing.at[i].x, packing.at[i].y, padding);
    index["sprites"][l.name] = {{"page", pageIndex},
                                {"rect", {packing.at[i].x, packing.at[i].y, l.part.width, l.part.height}},
                                {"size", {l.surface->w, l.surface->h}},
                                {"trim", {l.part.x, l.part.y}}};
  }
  const fs::path out = pages / (name + ".png");
  const int saved = IMG_SavePNG(page, out.c_str());
  SDL_FreeSurface(page);
  if (saved != 0) throw std::runtime_error("cannot write " + out.string() + ": " + IMG_GetError());
  return {{"file", "atlas/" + name + ".png"},
          {"width", packing.width},
          {"height", packing.height},
          {"mipmaps", mipmaps},
          {"padding", padding}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: atlas CONFIG SPRITES PAGES INDEX\n";
    return 2;
  }
  const fs::path configFile = argv[1], sprites = argv[2], pages = argv[3], indexFile = argv[4];
  try {
    std::ifstream in(configFile);
    if (!in) throw std::runtime_error("cannot open " + configFile.string());
    const json config = json::parse(in);
    fs::create_directories(pages);
    json index = {{"pages", json::array()}, {"sprites", json::object()}};
    std::set<std::string> seen;
    for (const json& page : config.at("pages"))
      index["pages"].push_back(packPage(page, int(index["pages"].size()), sprites, pages, index, seen));
    const fs::path temp = indexFile.string() + ".tmp";
    {
      std::ofstream out(temp, std::ios::trunc);
      out << index.dump(1) << "\n";
      if (!out.flush()) throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, indexFile);
  } catch (const std::exception& e) {
    std::cerr << "atlas: " << configFile.string() << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
