// pngprobe: reads pixels of a screenshot so end-to-end tests can check what the game drew.
// Y counts from the BOTTOM row, as the game's screen coordinates do.
//
//   pngprobe FILE X Y                               prints "R G B A" of that pixel
//   pngprobe FILE --size                            prints "W H"
//   pngprobe FILE --expect X Y R G B TOL [...]      exit 0 when every pixel is within TOL per channel
//   pngprobe FILE --not X Y R G B TOL [...]         exit 0 when no listed pixel is within TOL
//   pngprobe FILE --median X Y W H [...]            prints "R G B" per rectangle (lower left corner X, Y):
//                                                   each channel's median, the colour most of it shows
//   pngprobe FILE --count R G B TOL [X Y W H]       prints how many pixels are a shade of R G B: the
//                                                   colour times a factor from 0.3 to 1 (a lit mesh in a
//                                                   key colour), within TOL per channel; optionally only
//                                                   in that rectangle (lower left corner X, Y; the part
//                                                   of it inside the image). A pixel that is a mix of
//                                                   two of its eight neighbours, neither of them a shade,
//                                                   does not count: that is an antialiased edge between
//                                                   two other colours (blue beside green blends to a
//                                                   shade of cyan), not the key's own colour
//   pngprobe FILE --paint OUT R G B [A] [--within X Y W H]
//                                                   writes a copy to OUT in which every pixel that is not
//                                                   fully transparent has the colour R G B, and alpha A
//                                                   when given (else its own); with --within only those
//                                                   of that rectangle (from the TOP left, as an atlas
//                                                   index gives a sprite's place on its page)
//
// Exit status: 0 pass, 1 a check failed (each failure is printed), 2 bad usage, unreadable file or a
// coordinate outside the image.
#define SDL_MAIN_HANDLED  // a plain main(); SDL is only used to read the image
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kPass = 0;
constexpr int kFail = 1;
constexpr int kError = 2;

struct Rgba {
  int r, g, b, a;
};

struct Check {
  int x, y;
  Rgba want;
  int tol;
};

void usage() {
  std::fprintf(stderr,
               "usage: pngprobe FILE X Y\n"
               "       pngprobe FILE --size\n"
               "       pngprobe FILE --expect X Y R G B TOL [X Y R G B TOL ...]\n"
               "       pngprobe FILE --not X Y R G B TOL [X Y R G B TOL ...]\n"
               "       pngprobe FILE --median X Y W H [X Y W H ...]\n"
               "       pngprobe FILE --count R G B TOL [X Y W H]\n"
               "       pngprobe FILE --paint OUT R G B [A] [--within X Y W H]\n"
               "Y counts from the bottom row. Channels and TOL are 0 to 255.\n");
}

// The whole argument must be a decimal number in [lo, hi].
bool parseInt(std::string_view text, int lo, int hi, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty() && out >= lo && out <= hi;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The image as 8-bit RGBA, whatever the PNG stored (palette, grey, RGB, 16-bit).
class Image {
 public:
  static std::unique_ptr<Image> load(const char* file) {
    SurfacePtr loaded(IMG_Load(file), SDL_FreeSurface);
    if (!loaded) {
      std::fprintf(stderr, "pngprobe: cannot read %s: %s\n", file, IMG_GetError());
      return nullptr;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) {
      std::fprintf(stderr, "pngprobe: cannot convert %s to RGBA: %s\n", file, SDL_GetError());
      return nullptr;
    }
    return std::unique_ptr<Image>(new Image(std::move(rgba)));
  }

  bool save(const char* file) const {
    if (IMG_SavePNG(surface_.get(), file) == 0) return true;
    std::fprintf(stderr, "pngprobe: cannot write %s: %s\n", file, IMG_GetError());
    return false;
  }
  // Every pixel that is not fully transparent takes the colour, and its alpha unless that is negative.
  void paint(const Rgba& colour, const int (&within)[4]) {
    const int right = std::min<long>(width(), long(within[0]) + within[2]);
    const int bottom = std::min<long>(height(), long(within[1]) + within[3]);
    for (int y = within[1]; y < bottom; ++y) {
      auto* row = static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch;
      for (int x = within[0]; x < right; ++x) {
        Uint8* p = row + x * 4;
        if (p[3] == 0) continue;
        p[0] = Uint8(colour.r), p[1] = Uint8(colour.g), p[2] = Uint8(colour.b);
        if (colour.a >= 0) p[3] = Uint8(colour.a);
      }
    }
  }

  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }

  // y from the bottom row.
  Rgba at(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + (height() - 1 - y) * surface_->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

 private:
  explicit Image(SurfacePtr surface) : surface_(std::move(surface)) {}
  SurfacePtr surface_;
};

bool within(const Rgba& got, const Rgba& want, int tol) {
  auto near = [tol](int a, int b) { return a - b <= tol && b - a <= tol; };
  return near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b);
}

bool inside(const Image& image, int x, int y) {
  if (image.contains(x, y)) return true;
  std::fprintf(stderr, "pngprobe: pixel %d,%d is outside the %dx%d image\n", x, y, image.width(),
               image.height());
  return false;
}

// Parses groups of "X Y R G B TOL". False (with a message) for a malformed list.
bool parseChecks(const std::vector<std::string_view>& args, std::vector<Check>& checks) {
  if (args.empty() || args.size() % 6 != 0) {
    std::fprintf(stderr, "pngprobe: checks come in groups of six numbers: X Y R G B TOL\n");
    return false;
  }
  for (size_t i = 0; i < args.size(); i += 6) {
    Check c{};
    if (!parseInt(args[i], 0, 1 << 30, c.x) || !parseInt(args[i + 1], 0, 1 << 30, c.y)) {
      std::fprintf(stderr, "pngprobe: bad coordinates \"%.*s %.*s\"\n", int(args[i].size()), args[i].data(),
                   int(args[i + 1].size()), args[i + 1].data());
      return false;
    }
    int* fields[] = {&c.want.r, &c.want.g, &c.want.b, &c.tol};
    for (int k = 0; k < 4; ++k) {
      std::string_view a = args[i + 2 + k];
      if (!parseInt(a, 0, 255, *fields[k])) {
        std::fprintf(stderr, "pngprobe: \"%.*s\" is not a value from 0 to 255\n", int(a.size()), a.data());
        return false;
      }
    }
    c.want.a = 255;
    checks.push_back(c);
  }
  return true;
}

int runChecks(const Image& image, const std::vector<Check>& checks, bool wantMatch) {
  for (const Check& c : checks) {
    if (!inside(image, c.x, c.y)) return kError;
  }
  int failures = 0;
  for (const Check& c : checks) {
    Rgba got = image.at(c.x, c.y);
    if (within(got, c.want, c.tol) == wantMatch) continue;
    ++failures;
    std::printf("pixel %d,%d is %d %d %d %d, %s %d %d %d within %d\n", c.x, c.y, got.r, got.g, got.b, got.a,
                wantMatch ? "expected" : "expected not", c.want.r, c.want.g, c.want.b, c.tol);
  }
  return failures == 0 ? kPass : kFail;
}

struct Box {
  int x, y, w, h;
};

// Parses groups of "X Y W H" with W and H at least 1. False (with a message) for a malformed list.
bool parseBoxes(const std::vector<std::string_view>& args, std::vector<Box>& boxes) {
  if (args.empty() || args.size() % 4 != 0) {
    std::fprintf(stderr, "pngprobe: rectangles come in groups of four numbers: X Y W H\n");
    return false;
  }
  for (size_t i = 0; i < args.size(); i += 4) {
    Box b{};
    if (!parseInt(args[i], 0, 1 << 30, b.x) || !parseInt(args[i + 1], 0, 1 << 30, b.y) ||
        !parseInt(args[i + 2], 1, 1 << 30, b.w) || !parseInt(args[i + 3], 1, 1 << 30, b.h)) {
      std::fprintf(stderr, "pngprobe: bad rectangle at group %zu\n", i / 4 + 1);
      return false;
    }
    boxes.push_back(b);
  }
  return true;
}

int printMedians(const Image& image, const std::vector<Box>& boxes) {
  for (const Box& b : boxes) {
    if (!inside(image, b.x, b.y) || !inside(image, b.x + b.w - 1, b.y + b.h - 1)) return kError;
  }
  for (const Box& b : boxes) {
    std::vector<int> channel[3];
    for (int y = b.y; y < b.y + b.h; ++y) {
      for (int x = b.x; x < b.x + b.w; ++x) {
        const Rgba p = image.at(x, y);
        channel[0].push_back(p.r);
        channel[1].push_back(p.g);
        channel[2].push_back(p.b);
      }
    }
    int median[3];
    for (int k = 0; k < 3; ++k) {
      auto middle = channel[k].begin() + channel[k].size() / 2;
      std::nth_element(channel[k].begin(), middle, channel[k].end());
      median[k] = *middle;
    }
    std::printf("%d %d %d\n", median[0], median[1], median[2]);
  }
  return kPass;
}

// A shade of the key: the key times a factor from 0.3 to 1, as lighting darkens a mesh of that colour.
bool shadeOf(const Rgba& got, const Rgba& key, int tol) {
  const double kk = double(key.r) * key.r + double(key.g) * key.g + double(key.b) * key.b;
  if (kk == 0.0) return within(got, key, tol);
  const double factor = (double(got.r) * key.r + double(got.g) * key.g + double(got.b) * key.b) / kk;
  if (factor < 0.3 || factor > 1.0 + double(tol) / 255.0) return false;
  auto near = [&](int g, int k) { return std::abs(double(g) - factor * k) <= tol; };
  return near(got.r, key.r) && near(got.g, key.g) && near(got.b, key.b);
}

// Whether `got` lies within `tol` per channel of a mix of `a` and `b` (a colour on the line between them).
bool mixOf(const Rgba& got, const Rgba& a, const Rgba& b, int tol) {
  const double d[3] = {double(b.r - a.r), double(b.g - a.g), double(b.b - a.b)};
  const double p[3] = {double(got.r - a.r), double(got.g - a.g), double(got.b - a.b)};
  const double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  const double t = dd == 0.0 ? 0.0 : std::clamp((p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / dd, 0.0, 1.0);
  for (int k = 0; k < 3; ++k) {
    if (std::abs(p[k] - t * d[k]) > tol) return false;
  }
  return true;
}

// A pixel of the key's own colour: a shade of it that is no mix of two neighbours of other colours.
bool showsKey(const Image& image, int x, int y, const Rgba& key, int tol) {
  const Rgba got = image.at(x, y);
  if (!shadeOf(got, key, tol)) return false;
  Rgba others[8];
  int n = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if ((dx || dy) && image.contains(x + dx, y + dy)) {
        const Rgba p = image.at(x + dx, y + dy);
        if (!shadeOf(p, key, tol)) others[n++] = p;
      }
    }
  }
  for (int i = 0; i < n; ++i) {
    for (int k = i + 1; k < n; ++k) {
      if (mixOf(got, others[i], others[k], tol)) return false;
    }
  }
  return true;
}

// Parses "R G B" (and TOL when `tol` is given) from args starting at `at`.
bool parseColour(const std::vector<std::string_view>& args, size_t at, Rgba& colour, int* tol) {
  int* fields[] = {&colour.r, &colour.g, &colour.b, tol};
  for (size_t k = 0; k < (tol ? 4u : 3u); ++k) {
    if (at + k >= args.size() || !parseInt(args[at + k], 0, 255, *fields[k])) {
      std::fprintf(stderr, "pngprobe: expected a value from 0 to 255 at argument %zu\n", at + k + 1);
      return false;
    }
  }
  colour.a = 255;
  return true;
}

int run(int argc, char** argv) {
  if (argc < 3) {
    usage();
    return kError;
  }
  const char* file = argv[1];
  std::vector<std::string_view> args(argv + 2, argv + argc);
  std::string_view mode = args[0];

  // Check the words before reading the file, so a typo is reported as such.
  bool isSize = mode == "--size";
  bool isCheck = mode == "--expect" || mode == "--not";
  bool isMedian = mode == "--median";
  bool isCount = mode == "--count", isPaint = mode == "--paint";
  int x = 0, y = 0;
  std::vector<Check> checks;
  std::vector<Box> boxes;
  Rgba colour{};
  int tol = 0;
  int box[4] = {0, 0, 1 << 30, 1 << 30};
  if (isCount) {
    if ((args.size() != 5 && args.size() != 9) || !parseColour(args, 1, colour, &tol)) {
      usage();
      return kError;
    }
    for (size_t k = 0; args.size() == 9 && k < 4; ++k) {
      if (!parseInt(args[5 + k], 0, 1 << 30, box[k])) {
        usage();
        return kError;
      }
    }
  } else if (isPaint) {
    if (args.size() >= 10 && args[args.size() - 5] == "--within") {
      for (size_t k = 0; k < 4; ++k) {
        if (!parseInt(args[args.size() - 4 + k], 0, 1 << 30, box[k])) {
          usage();
          return kError;
        }
      }
      args.resize(args.size() - 5);
    }
    if ((args.size() != 5 && args.size() != 6) || !parseColour(args, 2, colour, nullptr) ||
        (args.size() == 6 && !parseInt(args[5], 0, 255, colour.a))) {
      usage();
      return kError;
    }
    if (args.size() == 5) colour.a = -1;
  } else if (isSize) {
    if (args.size() != 1) {
      usage();
      return kError;
    }
  } else if (isCheck) {
    if (!parseChecks({args.begin() + 1, args.end()}, checks)) return kError;
  } else if (isMedian) {
    if (!parseBoxes({args.begin() + 1, args.end()}, boxes)) return kError;
  } else if (args.size() != 2 || !parseInt(args[0], 0, 1 << 30, x) || !parseInt(args[1], 0, 1 << 30, y)) {
    usage();
    return kError;
  }

  std::unique_ptr<Image> image = Image::load(file);
  if (!image) return kError;

  if (isSize) {
    std::printf("%d %d\n", image->width(), image->height());
    return kPass;
  }
  if (isCheck) return runChecks(*image, checks, mode == "--expect");
  if (isMedian) return printMedians(*image, boxes);
  if (isPaint) {
    image->paint(colour, box);
    return image->save(std::string(args[1]).c_str()) ? kPass : kError;
  }
  if (isCount) {
    long count = 0;
    const int right = std::min<long>(image->width(), long(box[0]) + box[2]);
    const int top = std::min<long>(image->height(), long(box[1]) + box[3]);
    for (int py = box[1]; py < top; ++py)
      for (int px = box[0]; px < right; ++px) count += showsKey(*image, px, py, colour, tol) ? 1 : 0;
    std::printf("%ld\n", count);
    return kPass;
  }
  if (!inside(*image, x, y)) return kError;
  Rgba p = image->at(x, y);
  std::printf("%d %d %d %d\n", p.r, p.g, p.b, p.a);
  return kPass;
}

}  // namespace

int main(int argc, char** argv) { return run(argc, argv); }
