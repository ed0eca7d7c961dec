#pragma once
// Build settings of the game, read from assets/settings.json at start (or the file given with
// --settings). Game code reads them through Settings::get(); until a file is loaded (tests) the
// defaults below hold, and resetting static state brings the defaults back.
//
//   {
//     "rewardedAdUnitId": "...", "interstitialAdUnitId": "...", "storePageUrl": "https://...",
//     "houseAds": {"initSeconds": 0.1, "loadSeconds": 1.0, "rewardedSeconds": 5, "interstitialSeconds": 3,
//                  "failLoads": false, "neverCompleteLoads": false, "picture": "ui/intro_title"}
//   }
// Every key is optional; an unknown key, a wrong type, a negative time or a store page that is not an
// http or https address is refused with SettingsError, naming the file and the key. A picture is a sprite
// name: lower-case letters, digits and '_' in '/'-separated parts, so it stays inside the sprites.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>

namespace sg {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The built-in advertisement provider's behaviour (it shows our own promotional card).
struct HouseAdSettings {
  double initSeconds = 0.1;          // until initialisation reports completion
  double loadSeconds = 1.0;          // until a load completes
  double rewardedSeconds = 5.0;      // countdown before the reward is earned and the card can be closed
  double interstitialSeconds = 3.0;  // before the interstitial card can be closed
  bool failLoads = false;            // every load completes as a failure
  bool neverCompleteLoads = false;   // no load ever completes
  std::string picture;               // sprite on the promotional card ("ui/intro_title"), "" for none
};

class Settings {
 public:
  std::string rewardedAdUnitId = "soulgate-rewarded";
  std::string interstitialAdUnitId = "soulgate-interstitial";
  std::string storePageUrl = "https://play.google.com/store/apps/details?id=com.soulgate.game";
  HouseAdSettings houseAds;

  static const Settings& get();
  // Replaces the current settings (tests).
  static void set(Settings settings);
  // Reads and validates a file, then makes it current; on any error the current settings stay, and the
  // SettingsError names the file: also for a folder, a FIFO or a device, or a file over 16 MB.
  static void load(const std::filesystem::path& file);
  // Validates a parsed document; `source` names it in messages.
  static Settings fromJson(const nlohmann::json& document, const std::string& source);
};

}  // namespace sg
