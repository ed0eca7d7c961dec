/*
 * Turns the names that scene data uses for sprites, clips and templates into references, so a
 * missing asset surfaces while loading. The field codecs take null as an empty reference, refuse
 * other values that are not text, and resolve names through the load context. Sprite and clip
 * files are checked with assetFileProblem, where an empty answer means usable, unless LaterFiles
 * says the file is still coming. Failures of the atlas, the clip reader and the template lookup
 * are rethrown as FieldError.
 */
#include "Assets.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "LaterFiles.h"
#include "Template.h"
#include "platform/core/TextFile.h"

namespace sg {

std::filesystem::path findAssetRoot() {
#ifdef __EMSCRIPTEN__
  // A browser has no executable file: the page's data package is mounted here.
  return "/assets";
#else
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const auto dir = exe.parent_path();
  // A candidate counts only if it holds a scenes folder. For /opt/game/bin/run the tries are
  // /opt/game/bin/assets, then /opt/game/share/soulgate/assets. The result is an empty path when
  // the link cannot be read or neither fits.
  for (const auto& candidate : {dir / "assets", dir / ".." / "share" / "soulgate" / "assets"})
    if (std::filesystem::is_directory(candidate / "scenes", ec))
      return std::filesystem::weakly_canonical(candidate, ec);
  return {};
#endif
}

std::string assetFileProblem(const std::filesystem::path& file) {
  for (const auto& part : file)
    if (part.native().size() > kMaxNameBytes)
      return "a part of the name is longer than " + std::to_string(kMaxNameBytes) + " bytes";
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (std::filesystem::is_regular_file(status)) return {};
  if (std::filesystem::exists(status)) return notARegularFile(status.type());
  // A missing file can set ec too, so the two not-found codes are let through to the plain message
  // below.
  if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
    return ec.message();
  return "no such file";
}

std::vector<std::string> missingNeededFiles(const std::filesystem::path& assetRoot) {
  std::string text;
  try {
    text = readTextFile(assetRoot / kNeededFilesList);
  } catch (const TextFileError&) {
    // An unreadable list is reported as the missing file itself, since an empty result would mean
    // that nothing is missing.
    return {kNeededFilesList};
  }
  std::vector<std::string> missing;
  std::istringstream list(text);
  for (std::string line; std::getline(list, line);)
    if (!line.empty() && !assetFileProblem(assetRoot / line).empty() && !LaterFiles::coming(assetRoot / line))
      missing.push_back(line);
  return missing;
}

std::string shownName(const std::filesystem::path& file) {
  std::string text = file.string();
  // Up to 160 bytes pass unchanged; a longer path becomes 100 + 3 + 40 = 143 bytes, keeping its
  // start and its end.
  if (text.size() > 160) text = text.substr(0, 100) + "..." + text.substr(text.size() - 40);
  return text;
}

namespace {

// Ogg stores numbers least significant byte first. The top byte is widened before the shift
// because 128 or more shifted by 24 does not fit a signed int.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint64_t le64(const unsigned char* p) { return le32(p) | (uint64_t(le32(p + 4)) << 32); }

constexpr size_t kPageHeader =
    27;  // "OggS", version, flags, granule (8), serial, sequence, checksum, segments
// A page holds at most 255 segments of 255 bytes, so the last page starts within this many bytes of the end.
constexpr size_t kLongestPage = kPageHeader + 255 + 255 * 255;

}  // namespace

double oggVorbisLength(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  const auto notVorbis = [&] { return std::runtime_error(file.string() + " is not an Ogg Vorbis file"); };

  // The first page holds only the identification packet: 0x01 "vorbis", version, channels, sample rate.
  unsigned char page[kPageHeader + 255 + 16];
  if (!in.read(reinterpret_cast<char*>(page), kPageHeader) || std::memcmp(page, "OggS", 4) != 0)
    throw notVorbis();
  // Byte 26 counts the segments, and a table of that many bytes lies between header and packet.
  // With one segment the packet starts at byte 28 and its rate, 12 bytes in (1 type + 6 name + 4
  // version + 1 channels), at byte 40. The 16 bytes read past the table end exactly with the rate.
  const size_t segments = page[26];
  unsigned char* packet = page + kPageHeader + segments;
  if (!in.read(reinterpret_cast<char*>(page + kPageHeader), std::streamsize(segments + 16)) ||
      packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6) != 0)
    throw notVorbis();
  const uint32_t rate = le32(packet + 12);
  if (rate == 0) throw notVorbis();

  // The granule position of the last page is the stream's length in samples.
  in.seekg(0, std::ios::end);
  const auto size = static_cast<size_t>(in.tellg());
  const size_t tailSize = std::min(size, kLongestPage);
  std::vector<unsigned char> tail(tailSize);
  in.seekg(std::streamoff(size - tailSize));
  if (!in.read(reinterpret_cast<char*>(tail.data()), std::streamsize(tailSize))) throw notVorbis();
  // Searches backwards, so the first match is the last page. Starting 27 bytes before the end
  // keeps each header read inside the tail; a tail shorter than a header skips the loop. The
  // version byte must be 0 too, which weeds out chance matches of the four letters.
  for (size_t at = tailSize >= kPageHeader ? tailSize - kPageHeader + 1 : 0; at-- > 0;) {
    if (std::memcmp(&tail[at], "OggS", 4) != 0 || tail[at + 4] != 0) continue;
    const uint64_t granule = le64(&tail[at + 6]);
    if (granule == ~uint64_t(0)) continue;  // a page on which no packet ends
    if (granule == 0) break;                // only the headers: cut short, or no sound at all
    // Granule 96000 at a rate of 48000 gives 2.0 seconds.
    return double(granule) / double(rate);
  }
  throw std::runtime_error(file.string() + " holds no sound");
}

ClipRef loadClip(const std::filesystem::path& assetRoot, const std::string& name) {
  ClipRef clip;
  clip.name = name;
  clip.file = assetRoot / "audio" / (name + ".ogg");
  // Asked before the disk is looked at: a clip still on its way would fail the file check, so
  // LaterFiles supplies its length.
  if (LaterFiles::coming(clip.file)) {
    clip.length = LaterFiles::seconds(clip.file);
    return clip;
  }
  if (const std::string problem = assetFileProblem(clip.file); !problem.empty())
    throw FieldError("missing audio clip " + shownName(clip.file) + ": " + problem);
  try {
    clip.length = oggVorbisLength(clip.file);
  } catch (const std::exception& e) {
    throw FieldError(e.what());
  }
  return clip;
}

std::filesystem::path spriteFile(const std::filesystem::path& assetRoot, const std::string& name) {
  return assetRoot / "sprites" / (name + ".png");
}

void FieldCodec<SpriteRef>::load(SpriteRef& v, const json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) codec::fail("a sprite name", j);
  const auto name = j.get<std::string>();
  if (!name.empty()) {
    // A sprite packed into an atlas page needs the index and its page; any other, a file of its own.
    const AtlasIndex* atlas = nullptr;
    try {
      atlas = &ctx.templates().atlas();
    } catch (const AtlasError& e) {
      throw FieldError(e.what());
    }
    // The atlas wins over a loose file of the same name. The page number needs no check here, as
    // AtlasIndex::parse refuses one outside the list.
    if (const AtlasSprite* packed = atlas->find(name)) {
      const auto page = ctx.assetRoot() / "sprites" / atlas->pages()[size_t(packed->page)].file;
      if (const std::string problem = assetFileProblem(page); !problem.empty() && !LaterFiles::coming(page))
        throw FieldError("missing atlas page " + shownName(page) + " of sprite " + name + ": " + problem);
      ctx.noteAsset(ctx.assetRoot() / AtlasIndex::kFile);
      ctx.noteAsset(page);
      v.name = name;
      return;
    }
    const auto file = spriteFile(ctx.assetRoot(), name);
    if (const std::string problem = assetFileProblem(file); !problem.empty() && !LaterFiles::coming(file))
      throw FieldError("missing sprite " + shownName(file) + ": " + problem);
    ctx.noteAsset(file);
  }
  // Assigned only after the checks, so a failed load leaves the old name in place.
  v.name = name;
}
json FieldCodec<SpriteRef>::save(const SpriteRef& v) { return v.name; }

void FieldCodec<ClipRef>::load(ClipRef& v, const json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) codec::fail("a clip name", j);
  v = loadClip(ctx.assetRoot(), j.get<std::string>());
  ctx.noteAsset(v.file);
}
// Only the name is written; load works out file and length again.
json FieldCodec<ClipRef>::save(const ClipRef& v) { return v.name; }

void FieldCodec<TemplateRef>::load(TemplateRef& v, const json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) codec::fail("a template path", j);
  v.path = j.get<std::string>();
  try {
    v.target = ctx.templates().get(v.path);
  } catch (const std::exception& e) {
    throw FieldError(std::string("template ") + v.path + ": " + e.what());
  }
}
json FieldCodec<TemplateRef>::save(const TemplateRef& v) { return v.path; }

}  // namespace sg
