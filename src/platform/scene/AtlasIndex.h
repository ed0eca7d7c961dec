#pragma once
// Where the sprites packed into atlas pages at build time are (tools/atlas writes the index,
// <assets>/sprites/atlas.json). A sprite on a page is cut down to its ink: `rect` is that part on the page
// and `trim` where it starts in the whole picture of `size`, so it is drawn exactly where the whole
// picture would go.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sg {

// The index file is not one the build wrote: what() names the file and what is wrong.
class AtlasError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AtlasPage {
  std::string file;  // relative to the sprites folder ("atlas/gate.png")
  int width = 0;
  int height = 0;
  bool mipmaps = false;  // the page is seen small in the 3D scene
};

struct AtlasSprite {
  int page = 0;
  int x = 0, y = 0, width = 0, height = 0;  // the part kept, in page pixels from the top left
  int fullWidth = 0, fullHeight = 0;        // the whole picture
  int trimX = 0, trimY = 0;                 // where the part starts in the whole picture
};

class AtlasIndex {
 public:
  // Where the build writes the index, relative to the assets folder.
  static constexpr const char* kFile = "sprites/atlas.json";
  // Pages and sprites beyond these are no index of ours.
  static constexpr int kMaxPageSide = 8192;

  // Reads the index `file`; an empty index when there is no such file (a build without atlas pages).
  // Throws AtlasError when it is there but not a sound index.
  static AtlasIndex read(const std::filesystem::path& file);
  // Reads index text; `source` names it in errors. Throws AtlasError.
  static AtlasIndex parse(std::string_view text, const std::string& source);

  const AtlasSprite* find(const std::string& name) const;
  const std::vector<AtlasPage>& pages() const { return pages_; }
  size_t size() const { return sprites_.size(); }

 private:
  std::vector<AtlasPage> pages_;
  std::unordered_map<std::string, AtlasSprite> sprites_;
};

}  // namespace sg
