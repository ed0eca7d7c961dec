#pragma once
// References to asset files, as component fields. Scene data names them relative to their folder and
// without extension; loading checks that the file exists, so a missing asset is a load error.
//   SpriteRef   "dev/badge"     -> assets/sprites/dev/badge.png (baked from assets/art/dev/badge.svg)
//   ClipRef     "gate_intro"    -> assets/audio/gate_intro.ogg, with its length in seconds
//   TemplateRef "templates/soul" -> assets/templates/soul.json, parsed once and cached
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FieldCodec.h"

namespace sg {

class Template;

struct SpriteRef {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const SpriteRef&) const = default;
};

struct ClipRef {
  std::string name;
  std::filesystem::path file;
  double length = 0.0;  // seconds
  bool empty() const { return name.empty(); }
};

struct TemplateRef {
  std::string path;
  std::shared_ptr<const Template> target;
  bool empty() const { return !target; }
};

// The folder of the running executable's assets: <exe dir>/assets, else <exe dir>/../share/soulgate/assets;
// in a browser, /assets, where the page's data package is mounted.
std::filesystem::path findAssetRoot();
// The font every text is drawn with, relative to the assets folder.
inline constexpr const char* kFontFile = "fonts/DejaVuSans.ttf";
// The list of every file the shipped scenes need, relative to the assets folder, one a line; written by
// the build (tools/assetlist), read at start-up.
inline constexpr const char* kNeededFilesList = "needed-files.txt";
// The files that arrive after start-up in a browser (see LaterFiles), written by the web build.
inline constexpr const char* kLaterFilesList = "later-files.txt";
// The files of the list that are missing from `assetRoot` (the list itself when it is gone), those
// still coming (LaterFiles) aside. Reads no scene: one look at each file.
std::vector<std::string> missingNeededFiles(const std::filesystem::path& assetRoot);

// The longest name of one file or folder that Linux file systems take.
inline constexpr std::size_t kMaxNameBytes = 255;
// Why `file` cannot be loaded as an asset ("no such file", a part of its name too long, ...), or "" when
// it is a regular file. Never throws.
std::string assetFileProblem(const std::filesystem::path& file);
// The path for a message, with the middle of a very long one cut out.
std::string shownName(const std::filesystem::path& file);
// The baked picture of a sprite name ("ui/coin" -> <assetRoot>/sprites/ui/coin.png).
std::filesystem::path spriteFile(const std::filesystem::path& assetRoot, const std::string& name);
// Length in seconds of an Ogg Vorbis file, read from its first and last page headers without decoding;
// throws std::runtime_error when it is not one.
double oggVorbisLength(const std::filesystem::path& file);
// Loads a clip by name from the asset folder; throws FieldError when missing or unreadable.
ClipRef loadClip(const std::filesystem::path& assetRoot, const std::string& name);

template <>
struct FieldCodec<SpriteRef> {
  static void load(SpriteRef& v, const json& j, LoadContext& ctx);
  static json save(const SpriteRef& v);
};
template <>
struct FieldCodec<ClipRef> {
  static void load(ClipRef& v, const json& j, LoadContext& ctx);
  static json save(const ClipRef& v);
};
template <>
struct FieldCodec<TemplateRef> {
  static void load(TemplateRef& v, const json& j, LoadContext& ctx);
  static json save(const TemplateRef& v);
};

}  // namespace sg
