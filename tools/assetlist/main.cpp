// assetlist ASSETS OUTPUT: loads every scene the game ships (build index below 100; the development
// scenes from 100 up are left out) and the engine's notice banner through the game's own loader, so that
// a scene naming a missing asset fails the build with the loader's message, and writes OUTPUT: every file
// those scenes need, relative to ASSETS, one a line, with the font. The game checks the list at start-up.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "app/GameComponents.h"
#include "platform/render/BuiltinComponents.h"
#include "platform/scene/Assets.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/Template.h"
#include "platform/ui/Notice.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: assetlist ASSETS OUTPUT\n";
    return 2;
  }
  const fs::path root = argv[1];
  const fs::path output = argv[2];
  sg::registerBuiltinComponents();
  app::registerGameComponents();

  sg::TemplateCache cache(root);
  // The development scenes' own build list is not shipped; the game's is.
  std::set<std::string> files{sg::kFontFile, "scenes/build.json"};
  try {
    for (const auto& [index, path] : cache.sceneList())
      if (index < sg::kFirstDevelopmentScene) cache.get(path);
    // The engine's own banner, which no scene names: shown when progress cannot be saved.
    cache.get(sg::Notice::kTemplate);
  } catch (const std::exception& e) {
    std::cerr << "assetlist: a scene the game ships cannot be loaded: " << e.what() << "\n";
    return 1;
  }
  for (const fs::path& file : cache.usedFiles()) files.insert(file.lexically_relative(root).generic_string());
  for (const auto& file : files) {
    if (sg::assetFileProblem(root / file).empty()) continue;
    std::cerr << "assetlist: " << (root / file).string() << " is missing\n";
    return 1;
  }

  const fs::path temp = output.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    for (const auto& file : files) out << file << "\n";
    if (!out.flush()) {
      std::cerr << "assetlist: cannot write " << temp.string() << "\n";
      return 1;
    }
  }
  fs::rename(temp, output);
  return 0;
}
