/*
 * Turns a JSON settings document into one checked Settings value and holds the value the whole
 * process reads. A load runs from file text to parsed JSON to a fresh Settings, and only a
 * document that passed every check replaces the current one, so a bad file leaves the settings in
 * force as they were. Each value goes through a small checker that returns it converted or throws
 * SettingsError with the source and the key. A key left out keeps its default, while an unknown
 * key is an error, so a misspelling cannot pass unnoticed.
 */
#include "Settings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "Url.h"
#include "platform/core/JsonText.h"
#include "platform/core/StaticState.h"
#include "platform/core/TextFile.h"

namespace sg {

namespace {
// The static is built on the first call, so code that runs during static initialization can
// already use it.
Settings& current() {
  static Resettable<Settings> settings;
  return settings.get();
}

// Never returns, so the checkers convert right after their test without an else. A message reads:
// settings.json: "storePageUrl" must not be empty.
[[noreturn]] void fail(const std::string& source, const std::string& key, const std::string& why) {
  throw SettingsError(source + ": \"" + key + "\" " + why);
}

std::string text(const nlohmann::json& j, const std::string& source, const std::string& key) {
  if (!j.is_string()) fail(source, key, "must be a string");
  std::string value = j.get<std::string>();
  if (value.empty()) fail(source, key, "must not be empty");
  return value;
}

double seconds(const nlohmann::json& j, const std::string& source, const std::string& key) {
  if (!j.is_number()) fail(source, key, "must be a number of seconds");
  const double value = j.get<double>();
  // Both bounds are allowed. NaN needs the isfinite test, since it compares false with either
  // bound.
  if (!std::isfinite(value) || value < 0.0 || value > 3600.0)
    fail(source, key, "must be within 0 to 3600 seconds");
  return value;
}

bool flag(const nlohmann::json& j, const std::string& source, const std::string& key) {
  if (!j.is_boolean()) fail(source, key, "must be true or false");
  return j.get<bool>();
}

// A sprite name such as "ui/intro_title": it names a file under the sprites and nothing outside them.
std::string spriteName(const nlohmann::json& j, const std::string& source, const std::string& key) {
  if (!j.is_string()) fail(source, key, "must be a string");
  const std::string value = j.get<std::string>();
  // True where a part of the name must begin: at the start and after each slash. It rejects "/a"
  // and "a//b" at the slash; a dot is no word character, so ".." cannot climb out of the folder.
  bool partStart = true;
  for (const char c : value) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!word && !(c == '/' && !partStart)) fail(source, key, "must be a sprite name such as \"ui/title\"");
    partStart = c == '/';
  }
  // Catches a trailing slash, as in "ui/", which the loop lets through. An empty name is accepted,
  // unlike in text().
  if (partStart && !value.empty()) fail(source, key, "must be a sprite name such as \"ui/title\"");
  return value;
}

HouseAdSettings parseHouseAds(const nlohmann::json& j, const std::string& source) {
  if (!j.is_object()) fail(source, "houseAds", "must be an object");
  HouseAdSettings out;
  for (const auto& [key, value] : j.items()) {
    // The full path goes into errors, so a bad value is reported as "houseAds.loadSeconds".
    const std::string name = "houseAds." + key;
    if (key == "initSeconds") {
      out.initSeconds = seconds(value, source, name);
    } else if (key == "loadSeconds") {
      out.loadSeconds = seconds(value, source, name);
    } else if (key == "rewardedSeconds") {
      out.rewardedSeconds = seconds(value, source, name);
    } else if (key == "interstitialSeconds") {
      out.interstitialSeconds = seconds(value, source, name);
    } else if (key == "failLoads") {
      out.failLoads = flag(value, source, name);
    } else if (key == "neverCompleteLoads") {
      out.neverCompleteLoads = flag(value, source, name);
    } else if (key == "picture") {
      out.picture = spriteName(value, source, name);
    } else {
      fail(source, name, "is not a setting");
    }
  }
  return out;
}
}  // namespace

const Settings& Settings::get() { return current(); }

void Settings::set(Settings settings) { current() = std::move(settings); }

Settings Settings::fromJson(const nlohmann::json& document, const std::string& source) {
  if (!document.is_object()) throw SettingsError(source + ": the settings must be a JSON object");
  Settings out;
  for (const auto& [key, value] : document.items()) {
    if (key == "rewardedAdUnitId") {
      out.rewardedAdUnitId = text(value, source, key);
    } else if (key == "interstitialAdUnitId") {
      out.interstitialAdUnitId = text(value, source, key);
    } else if (key == "storePageUrl") {
      out.storePageUrl = text(value, source, key);
      if (!sg::isWebAddress(out.storePageUrl)) fail(source, key, "must be an http:// or https:// address");
    } else if (key == "houseAds") {
      out.houseAds = parseHouseAds(value, source);
    } else {
      fail(source, key, "is not a setting");
    }
  }
  return out;
}

void Settings::load(const std::filesystem::path& file) {
  const std::string name = file.string();
  try {
    nlohmann::json document;
    try {
      document = parseJson(readTextFile(file));
    } catch (const TextFileError& e) {
      throw SettingsError(name + ": cannot read the settings file: " + e.what());
    } catch (const JsonError& e) {
      throw SettingsError(name + ": not valid JSON (" + e.what() + ")");
    }
    set(fromJson(document, name));
  } catch (const SettingsError&) {
    // Already names the file; the general handler below would put the name in front a second time.
    throw;
  } catch (const std::bad_alloc&) {
    throw SettingsError(name + ": not enough memory to read the settings file");
  } catch (const std::exception& e) {
    throw SettingsError(name + ": " + e.what());
  }
}

}  // namespace sg
