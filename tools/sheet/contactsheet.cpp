// contactsheet: lays screenshots out on one picture, a row per screen size, each shot scaled to the
// same height with its name under it and the row's name on its left.
//
//   contactsheet MANIFEST OUT.png FONT.ttf [TILE_HEIGHT]
//
// MANIFEST holds one line per row or shot: "row NAME" starts a row, "shot NAME FILE" adds a shot to it.
// Exit status: 0 written, 1 a file could not be read or written, 2 bad usage.
#define SDL_MAIN_HANDLED  // a plain main(); SDL only reads, scales and writes pictures
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct Shot {
  std::string name, file;
};
struct Row {
  std::string name;
  std::vector<Shot> shots;
};

constexpr int kGap = 16;
constexpr int kLabelWidth = 200;
constexpr int kCaption = 34;
constexpr SDL_Color kInk{40, 30, 50, 255};

bool readManifest(const char* file, std::vector<Row>& rows) {
  std::ifstream in(file);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind, name, path;
    words >> kind >> name;
    if (kind == "row") {
      rows.push_back({name, {}});
    } else if (kind == "shot" && !rows.empty() && (words >> path)) {
      rows.back().shots.push_back({name, path});
    }
  }
  return true;
}

SurfacePtr load(const std::string& file) {
  SurfacePtr raw(IMG_Load(file.c_str()), SDL_FreeSurface);
  if (!raw) return raw;
  return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

void write(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y) {
  SurfacePtr label(TTF_RenderUTF8_Blended(font, text.c_str(), kInk), SDL_FreeSurface);
  if (!label) return;
  SDL_Rect at{x, y, label->w, label->h};
  SDL_BlitSurface(label.get(), nullptr, sheet, &at);
}

int captionWidth(TTF_Font* font, const std::string& text) {
  int w = 0;
  TTF_SizeUTF8(font, text.c_str(), &w, nullptr);
  return w;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "usage: contactsheet MANIFEST OUT.png FONT.ttf [TILE_HEIGHT]\n");
    return 2;
  }
  const int tileHeight = argc == 5 ? std::atoi(argv[4]) : 400;
  if (tileHeight < 16 || tileHeight > 4096) {
    std::fprintf(stderr, "contactsheet: TILE_HEIGHT must be within 16 and 4096\n");
    return 2;
  }
  std::vector<Row> rows;
  if (!readManifest(argv[1], rows)) {
    std::fprintf(stderr, "contactsheet: cannot read %s\n", argv[1]);
    return 1;
  }
  if (TTF_Init() != 0) return 1;
  TTF_Font* font = TTF_OpenFont(argv[3], 24);
  if (!font) {
    std::fprintf(stderr, "contactsheet: cannot open the font %s: %s\n", argv[3], TTF_GetError());
    return 1;
  }
  // Scaled shots first: the sheet's width is the widest row's.
  std::vector<std::vector<SurfacePtr>> tiles(rows.size());
  int width = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    int x = kLabelWidth;
    for (const Shot& shot : rows[r].shots) {
      SurfacePtr picture = load(shot.file);
      if (!picture) {
        std::fprintf(stderr, "contactsheet: cannot read %s: %s\n", shot.file.c_str(), IMG_GetError());
        return 1;
      }
      const int w = std::max(1, picture->w * tileHeight / picture->h);
      SurfacePtr tile(SDL_CreateRGBSurfaceWithFormat(0, w, tileHeight, 32, SDL_PIXELFORMAT_RGBA32),
                      SDL_FreeSurface);
      if (!tile || SDL_SoftStretchLinear(picture.get(), nullptr, tile.get(), nullptr) != 0) {
        std::fprintf(stderr, "contactsheet: cannot scale %s: %s\n", shot.file.c_str(), SDL_GetError());
        return 1;
      }
      x += std::max(w, captionWidth(font, shot.name)) + kGap;
      tiles[r].push_back(std::move(tile));
    }
    width = std::max(width, x);
  }
  const int rowHeight = tileHeight + kCaption + kGap;
  SurfacePtr sheet(
      SDL_CreateRGBSurfaceWithFormat(0, std::max(width, kLabelWidth), kGap + rowHeight * int(rows.size()), 32,
                                     SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  if (!sheet) return 1;
  SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 246, 242, 236, 255));
  for (size_t r = 0; r < rows.size(); ++r) {
    const int y = kGap + int(r) * rowHeight;
    write(sheet.get(), font, rows[r].name, kGap, y + tileHeight / 2 - 12);
    int x = kLabelWidth;
    for (size_t i = 0; i < tiles[r].size(); ++i) {
      SDL_Rect at{x, y, tiles[r][i]->w, tiles[r][i]->h};
      SDL_BlitSurface(tiles[r][i].get(), nullptr, sheet.get(), &at);
      write(sheet.get(), font, rows[r].shots[i].name, x, y + tileHeight + 2);
      x += std::max(tiles[r][i]->w, captionWidth(font, rows[r].shots[i].name)) + kGap;
    }
  }
  TTF_CloseFont(font);
  TTF_Quit();
  if (IMG_SavePNG(sheet.get(), argv[2]) != 0) {
    std::fprintf(stderr, "contactsheet: cannot write %s: %s\n", argv[2], IMG_GetError());
    return 1;
  }
  return 0;
}
