#pragma once
// 16-bit PCM WAV files: the plain RIFF layout every audio library reads (a "fmt " chunk, then "data").
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "synth/PcmAudio.h"

namespace sg::synth {

std::vector<std::uint8_t> encodeWav(const PcmAudio& audio);

// Reads 16-bit PCM; skips chunks it does not need. Throws std::runtime_error saying what is wrong
// with anything else (not RIFF/WAVE, another sample format, cut short).
PcmAudio decodeWav(std::span<const std::uint8_t> bytes);

// Writes through a temporary file beside `path`, renamed into place once complete, so a failed or
// interrupted write never leaves a broken WAV that a build would take as up to date.
void writeWav(const std::filesystem::path& path, const PcmAudio& audio);
PcmAudio readWav(const std::filesystem::path& path);

}  // namespace sg::synth
