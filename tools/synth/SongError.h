#pragma once
// A song file that cannot be rendered: names the file, the place in it and what is wrong there.
#include <stdexcept>
#include <string>

namespace sg::synth {

class SongError : public std::runtime_error {
 public:
  // `where` is a line and column ("3:14"), written as compilers do ("song.json:3:14: ..."), or a path
  // into the song ("tracks[1] \"bass\".notes[2]"), or empty for the file as a whole.
  SongError(const std::string& file, const std::string& where, const std::string& problem)
      : std::runtime_error(file +
                           (where.empty()       ? ": "
                            : isPosition(where) ? ":" + where + ": "
                                                : ": " + where + ": ") +
                           problem),
        file_(file) {}

  const std::string& file() const { return file_; }

 private:
  static bool isPosition(const std::string& where) { return where[0] >= '0' && where[0] <= '9'; }

  std::string file_;
};

}  // namespace sg::synth
