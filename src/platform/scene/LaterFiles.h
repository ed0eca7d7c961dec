#pragma once
// Asset files that arrive after the game has started. A browser downloads first only what the first
// frame needs; the build lists the rest, in the order the page fetches them, in later-files.txt beside
// the assets (one a line: the path relative to the assets folder and, for a sound, its length in
// seconds). Until a file arrives, scenes that name it still load, a frame that would draw it waits
// (the runner shows the page's loading bar meanwhile) and a music loop that would play it starts once
// it is in. A desktop install has no such list: nothing is coming.
#include <filesystem>
#include <string>
#include <vector>

namespace sg {

class LaterFiles {
 public:
  // The list the build wrote beside the assets; none is no file coming. Throws std::runtime_error on a
  // line that does not read.
  static void load(const std::filesystem::path& assetRoot);
  static void clear();
  // Whether any file is still coming: a cheap test for code that runs every frame.
  static bool anyComing();
  // Whether `file` (a full path under the assets folder) is listed and has not arrived.
  static bool coming(const std::filesystem::path& file);
  // The length of a sound that is coming, as the list gives it; 0 when it gives none.
  static double seconds(const std::filesystem::path& file);
  // Marks a file (relative to the assets folder) arrived. Returns why it cannot be used ("" when it
  // can): a file that is listed but not there, or not listed at all.
  static std::string arrived(const std::string& relative);
  // The files still coming, relative to the assets folder, in the list's order.
  static std::vector<std::string> stillComing();
};

}  // namespace sg
