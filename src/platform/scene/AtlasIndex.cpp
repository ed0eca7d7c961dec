/*
 * Reads the atlas index from JSON and refuses it whole at the first value that does not fit, so
 * code that uses an index need not check page numbers or rectangles again. Control runs from read,
 * which fetches the text, to parse, which fills the pages first and then the sprites, because each
 * sprite's limits come from its page. Every failure leaves as an AtlasError that names the source
 * and, where known, the page or sprite.
 */
#include "AtlasIndex.h"

#include <nlohmann/json.hpp>

#include "Assets.h"
#include "platform/core/JsonText.h"
#include "platform/core/TextFile.h"

namespace sg {
namespace {

using nlohmann::json;

// A name inside the sprites folder: parts of letters, digits, '_' and '-', joined by '/'.
bool plainName(const std::string& name, std::string_view extension) {
  // The extension must follow at least one character, and the length limit covers the whole name,
  // extension included.
  if (name.size() <= extension.size() || name.size() > kMaxNameBytes ||
      name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
    return false;
  // True while the current part has no character yet. It refuses a leading slash, a double slash
  // and a trailing one: "ui/coin.png" passes, "ui//coin.png" and "ui/.png" do not. Dots before the
  // extension are refused too, so ".." cannot lead out of the folder.
  bool partStart = true;
  for (size_t i = 0; i + extension.size() < name.size(); ++i) {
    const char c = name[i];
    const bool word =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (c == '/' && !partStart) {
      partStart = true;
      continue;
    }
    if (!word) return false;
    partStart = false;
  }
  return !partStart;
}

int whole(const json& j, const char* what, int low, int high, const std::string& where) {
  // A missing key arrives here as null and fails this test, as does 2.0, which JSON holds as a
  // floating-point number.
  if (!j.is_number_integer()) throw AtlasError(where + ": " + what + " must be a whole number");
  const auto v = j.get<long long>();
  // Both limits are allowed values. When high is below low, no value passes, and parse relies on
  // that.
  if (v < low || v > high)
    throw AtlasError(where + ": " + what + " " + std::to_string(v) + " is outside " + std::to_string(low) +
                     ".." + std::to_string(high));
  return static_cast<int>(v);
}

// Returns a reference into j, so j must outlive it. The length of the list is left to the caller:
// "rect" takes four numbers.
const json& pair(const json& j, const char* key, const std::string& where) {
  if (!j.is_object() || !j.contains(key) || !j[key].is_array())
    throw AtlasError(where + ": \"" + key + "\" is missing or not a list");
  return j[key];
}

}  // namespace

AtlasIndex AtlasIndex::read(const std::filesystem::path& file) {
  std::error_code ec;
  // Without an index, find returns null for every name and each sprite is loaded from a file of
  // its own.
  if (!std::filesystem::exists(file, ec)) return {};
  std::string text;
  try {
    text = readTextFile(file);
  } catch (const TextFileError& e) {
    throw AtlasError(file.string() + ": cannot be read: " + e.what());
  }
  return parse(text, file.string());
}

AtlasIndex AtlasIndex::parse(std::string_view text, const std::string& source) {
  json document;
  try {
    document = parseJson(text);
  } catch (const JsonError& e) {
    throw AtlasError(source + ": not JSON (" + e.what() + ")");
  }
  if (!document.is_object() || !document.contains("pages") || !document["pages"].is_array() ||
      !document.contains("sprites") || !document["sprites"].is_object())
    throw AtlasError(source + ": expected {\"pages\": [...], \"sprites\": {...}}");
  AtlasIndex index;
  for (const json& page : document["pages"]) {
    const std::string where = source + ": page " + std::to_string(index.pages_.size());
    if (!page.is_object() || !page.contains("file") || !page["file"].is_string())
      throw AtlasError(where + ": \"file\" is missing or not a text");
    AtlasPage p;
    p.file = page["file"].get<std::string>();
    if (!plainName(p.file, ".png"))
      throw AtlasError(where + ": \"" + p.file + "\" is not a PNG in the sprites folder");
    p.width = whole(page.value("width", json()), "width", 1, kMaxPageSide, where);
    p.height = whole(page.value("height", json()), "height", 1, kMaxPageSide, where);
    const json mipmaps = page.value("mipmaps", json(false));
    if (!mipmaps.is_boolean()) throw AtlasError(where + ": \"mipmaps\" must be true or false");
    p.mipmaps = mipmaps.get<bool>();
    index.pages_.push_back(std::move(p));
  }
  for (const auto& [name, entry] : document["sprites"].items()) {
    const std::string where = source + ": sprite \"" + name.substr(0, 80) + "\"";
    if (!plainName(name + ".png", ".png")) throw AtlasError(where + ": not a sprite name");
    if (!entry.is_object()) throw AtlasError(where + ": not an object");
    AtlasSprite s;
    // With no pages the range is 0..-1, so any sprite is refused before the page is looked up.
    s.page = whole(entry.value("page", json()), "page", 0, int(index.pages_.size()) - 1, where);
    const AtlasPage& page = index.pages_[size_t(s.page)];
    const json& rect = pair(entry, "rect", where);
    const json& size = pair(entry, "size", where);
    const json& trim = pair(entry, "trim", where);
    if (rect.size() != 4 || size.size() != 2 || trim.size() != 2)
      throw AtlasError(where + ": \"rect\" takes 4 numbers, \"size\" and \"trim\" 2");
    s.x = whole(rect[0], "x", 0, page.width - 1, where);
    s.y = whole(rect[1], "y", 0, page.height - 1, where);
    // The limit shrinks with the position: on a page 1024 wide, x = 1000 leaves a width of at most
    // 24, so the rectangle stays on the page.
    s.width = whole(rect[2], "width", 1, page.width - s.x, where);
    s.height = whole(rect[3], "height", 1, page.height - s.y, where);
    s.fullWidth = whole(size[0], "full width", 1, kMaxPageSide, where);
    s.fullHeight = whole(size[1], "full height", 1, kMaxPageSide, where);
    // A part 40 wide in a picture 64 wide may start at 0..24. A part larger than its whole picture
    // makes the limit negative and is refused.
    s.trimX = whole(trim[0], "trim x", 0, s.fullWidth - s.width, where);
    s.trimY = whole(trim[1], "trim y", 0, s.fullHeight - s.height, where);
    index.sprites_.emplace(name, s);
  }
  return index;
}

// The pointer leads into the index's own map, so it must not be kept longer than the index.
const AtlasSprite* AtlasIndex::find(const std::string& name) const {
  const auto found = sprites_.find(name);
  return found == sprites_.end() ? nullptr : &found->second;
}

}  // namespace sg
