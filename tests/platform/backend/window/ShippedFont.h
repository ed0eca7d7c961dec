#pragma once
// The window refuses to open without a font it can draw with: test folders of assets get the game's own.
#include <filesystem>

#include "platform/scene/Assets.h"

namespace sg::testing {

inline std::filesystem::path shippedFontFile() {
  return std::filesystem::path(SOULGATE_TEST_ASSETS) / kFontFile;
}

// Copies the shipped font into the asset folder `assets`, where the window looks for it.
inline void copyShippedFont(const std::filesystem::path& assets) {
  std::filesystem::create_directories((assets / kFontFile).parent_path());
  std::filesystem::copy_file(shippedFontFile(), assets / kFontFile,
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace sg::testing
