#include "Assets.h"

#include <unistd.h>

#include <cstring>
#include <fstream>

#include "Template.h"

namespace sg {

std::filesystem::path findAssetRoot() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const auto dir = exe.parent_path();
  for (const auto& candidate : {dir / "assets", dir / ".." / "share" / "soulgate" / "assets"})
    if (std::filesystem::is_directory(candidate / "scenes", ec))
      return std::filesystem::weakly_canonical(candidate, ec);
  return {};
}

namespace {
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
}  // namespace

double wavLength(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  unsigned char header[12];
  if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0 ||
      std::memcmp(header + 8, "WAVE", 4) != 0)
    throw std::runtime_error(file.string() + " is not a WAV file");
  uint32_t byteRate = 0;
  for (;;) {
    unsigned char chunk[8];
    if (!in.read(reinterpret_cast<char*>(chunk), 8)) break;
    const uint32_t size = le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) break;
      byteRate = le32(fmt + 8);
      (void)le16(fmt);
      in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (byteRate == 0) break;
      return double(size) / double(byteRate);
    } else {
      in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
    }
  }
  throw std::runtime_error(file.string() + " has no readable format or data");
}

ClipRef loadClip(const std::filesystem::path& assetRoot, const std::string& name) {
  ClipRef clip;
  clip.name = name;
  clip.file = assetRoot / "audio" / (name + ".wav");
  if (!std::filesystem::is_regular_file(clip.file))
    throw FieldError("missing audio clip " + clip.file.string());
  try {
    clip.length = wavLength(clip.file);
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
  if (!name.empty() && !std::filesystem::is_regular_file(spriteFile(ctx.assetRoot(), name)))
    throw FieldError("missing sprite " + spriteFile(ctx.assetRoot(), name).string());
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
}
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
