#pragma once
// A fresh world and a preference store in a temporary file of its own, for the wallet's tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/EngineFixture.h"
#include "platform/Prefs.h"
#include "platform/StaticState.h"

namespace economy_testing {

class WalletTest : public sg::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();  // the new world resets the store, so it is opened afterwards
    std::string pattern = (std::filesystem::temp_directory_path() / "soulgate-wallet-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = dir / "prefs.json";
    sg::Prefs::open(file);
  }
  void TearDown() override {
    EngineTest::TearDown();
    sg::StaticState::resetAll();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // The value saved on disk under `key`, or nothing when the saved file lacks it.
  std::optional<int> saved(const std::string& key) const {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains(key)) return std::nullopt;
    return doc[key].get<int>();
  }

  std::filesystem::path dir;
  std::filesystem::path file;
};

}  // namespace economy_testing
