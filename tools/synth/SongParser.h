#pragma once
// Reads a song file (the format is described at the top of synth.cpp) into a Song, checking every
// value. Any problem throws a SongError naming the file and the place: a line and column for broken
// JSON, else the path of the field, down to the track and the note.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "synth/Song.h"

namespace sg::synth {

class ObjectReader;

class SongParser {
 public:
  // `file` is the name errors give for the text.
  explicit SongParser(std::string file);

  Song parse(std::string_view text) const;

 private:
  Track parseTrack(const nlohmann::json& value, std::size_t index) const;
  Instrument parseInstrument(ObjectReader& reader) const;
  Echo parseEcho(ObjectReader& reader) const;
  // Fills the track's notes and length from "notes": one string, or an array of strings (bars).
  void parseNotes(const nlohmann::json& notes, const std::string& where, int repeat, Track& track) const;

  std::string file_;
};

// Reads and parses the file at `path`; a file that cannot be read is a SongError too.
Song loadSong(const std::filesystem::path& path);

}  // namespace sg::synth
