#pragma once
// What the fuzz targets share: a quiet log, a scratch folder of the process's own, and a check that
// stops the run (libFuzzer keeps the input) when something that must hold does not.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"

namespace fuzz {

inline void quietLog() {
  sg::log::setSink([](sg::log::Level, std::string_view) {});
}

// An empty folder under the system's temporary folder, made once per process, emptied on request and
// removed at exit.
inline const std::filesystem::path& scratch() {
  // Never destroyed, so the removal at exit still has it.
  static const auto* folder = [] {
    auto* path = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                           ("soulgate-fuzz-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*path);
    // libFuzzer ends a timed run with exit(), so the folder goes with the process.
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(scratch(), ec);
    });
    return path;
  }();
  return *folder;
}

inline void emptyScratch() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(scratch(), ec))
    std::filesystem::remove_all(entry.path(), ec);
}

inline void require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace fuzz
