/*
 * Converts 16-bit PCM audio to and from WAV bytes in memory, with thin file wrappers on top.
 * Numbers are written and read byte by byte, low byte first, so the host's byte order does not
 * matter. Writing encodes the whole file before touching the disk; reading loads the whole file,
 * then walks its chunks until the samples are found. Failures detected here are thrown as
 * std::runtime_error.
 */
#include "synth/Wav.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace sg::synth {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

// Copies exactly four characters without a terminator, so `tag` must hold at least four.
void putTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Does no bounds check: the caller must know that `at + 1` is inside `bytes`. The same goes for
// the two readers below, which touch four bytes.
std::uint32_t get16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8;
}

std::uint32_t get32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return get16(bytes, at) | get16(bytes, at + 2) << 16;
}

bool tagIs(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
  return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const PcmAudio& audio) {
  const std::uint64_t dataBytes = audio.samples.size() * 2;
  // The RIFF size field is 32 bits and holds 36 more than the sample bytes, so that sum must fit.
  if (dataBytes > 0xFFFFFFFFull - 36) throw std::runtime_error("too long for a WAV file");
  const auto channels = static_cast<std::uint32_t>(audio.channels);
  const auto rate = static_cast<std::uint32_t>(audio.sampleRate);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // Counts all that follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
  // header, then the samples.
  put32(out, static_cast<std::uint32_t>(36 + dataBytes));
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // integer PCM
  put16(out, channels);
  put32(out, rate);
  put32(out, rate * channels * 2);  // bytes per second
  put16(out, channels * 2);         // bytes per frame
  put16(out, 16);
  putTag(out, "data");
  put32(out, static_cast<std::uint32_t>(dataBytes));
  out.resize(44 + dataBytes);
  std::uint8_t* at = out.data() + 44;
  for (const std::int16_t sample : audio.samples) {
    // Going through unsigned keeps the bit pattern: -2 becomes 0xFFFE, stored as FE FF.
    const auto bits = static_cast<std::uint16_t>(sample);
    *at++ = static_cast<std::uint8_t>(bits & 0xFF);
    *at++ = static_cast<std::uint8_t>(bits >> 8);
  }
  return out;
}

PcmAudio decodeWav(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) {
    throw std::runtime_error("not a RIFF/WAVE file");
  }
  PcmAudio audio;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = get32(bytes, at + 4);
    const std::size_t body = at + 8;
    // The loop condition guarantees `body <= bytes.size()`, so this subtraction cannot wrap,
    // whereas adding a huge `size` to `body` could on a 32-bit size_t.
    if (size > bytes.size() - body) throw std::runtime_error("a chunk runs past the end of the file");
    if (tagIs(bytes, at, "fmt ")) {
      if (size < 16) throw std::runtime_error("the format chunk is too short");
      const std::uint32_t format = get16(bytes, body);
      audio.channels = static_cast<int>(get16(bytes, body + 2));
      audio.sampleRate = static_cast<int>(get32(bytes, body + 4));
      const std::uint32_t bits = get16(bytes, body + 14);
      if (format != 1 || bits != 16) throw std::runtime_error("not 16-bit integer PCM");
      if (audio.channels < 1 || audio.sampleRate < 1)
        throw std::runtime_error("no channels or no sample rate");
      haveFormat = true;
    } else if (tagIs(bytes, at, "data")) {
      if (!haveFormat) throw std::runtime_error("the data chunk comes before the format chunk");
      // A stereo frame takes 4 bytes, so a size of 6 is refused. The channel count was checked to
      // be at least 1, so the divisor is never zero.
      if (size % (2 * static_cast<std::uint32_t>(audio.channels)) != 0) {
        throw std::runtime_error("the data chunk does not hold whole frames");
      }
      audio.samples.resize(size / 2);
      for (std::size_t i = 0; i < audio.samples.size(); ++i) {
        audio.samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(get16(bytes, body + 2 * i)));
      }
      return audio;
    }
    // An odd chunk of 5 bytes advances by 6. If the final pad byte is absent, `at` lands past the
    // end and the loop simply stops.
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  throw std::runtime_error("no data chunk");
}

void writeWav(const std::filesystem::path& path, const PcmAudio& audio) {
  const std::vector<std::uint8_t> bytes = encodeWav(audio);
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    // Cleared so that an older, unrelated error is not reported as the reason.
    errno = 0;
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, which can fail too, so the stream is tested only afterwards;
    // that one test also catches a failed open or write.
    out.close();
    if (!out) {
      const std::string reason = errno != 0 ? std::string(": ") + std::strerror(errno) : "";
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      throw std::runtime_error("cannot write " + temporary.string() + reason);
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    // Saved first, because the removal below reuses `error` and would overwrite the reason.
    const std::string problem = error.message();
    std::filesystem::remove(temporary, error);
    throw std::runtime_error("cannot move the finished file to " + path.string() + ": " + problem);
  }
}

PcmAudio readWav(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  // Decoding knows only bytes, so the path is put in front of its message here.
  try {
    return decodeWav(bytes);
  } catch (const std::runtime_error& error) {
    throw std::runtime_error(path.string() + ": " + error.what());
  }
}

}  // namespace sg::synth
