// The preference store on arbitrary bytes: open them as the saved file, read, write, save, and open the
// saved file again. Opening never crashes; a save that succeeded reads back exactly what was in memory.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "platform/store/Prefs.h"

namespace {
const char* const kKeys[] = {"Level", "Cash", "Stars", "Stuff0", "Prop0", "Music", "a", ""};

std::map<std::string, int> known() {
  std::map<std::string, int> values;
  for (const char* key : kKeys)
    if (sg::Prefs::hasKey(key)) values[key] = sg::Prefs::getInt(key);
  return values;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (fuzz::quietLog(), true);
  (void)once;
  fuzz::emptyScratch();
  const auto file = fuzz::scratch() / "prefs.json";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  const std::map<std::string, int> floors{{"Level", 1}, {"Cash", 0}, {"Stars", 0}};
  sg::Prefs::open(file, floors);
  for (const auto& [key, floor] : floors)
    fuzz::require(!sg::Prefs::hasKey(key) || sg::Prefs::getInt(key) >= floor);

  sg::Prefs::setInt("Level", sg::Prefs::getInt("Level", 1) / 2 + 1);
  sg::Prefs::setInt("a", int(size));
  if (size > 0) sg::Prefs::deleteKey(kKeys[data[0] % 8]);
  const std::map<std::string, int> before = known();
  const bool saved = sg::Prefs::save();

  sg::Prefs::open(file, floors);
  if (saved) fuzz::require(known() == before);
  return 0;
}
