#pragma once
// A fresh world and a preference store in a temporary file of its own, for the wallet's tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/EngineFixture.h"

namespace economy_testing {

class WalletTest : public sg::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();  // the new world resets the store, so it is opened afterwards
    file = useFreshPrefs();
  }

  // The value saved on disk under `key`, or nothing when the saved file lacks it.
  std::optional<int> saved(const std::string& key) const {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains(key)) return std::nullopt;
    return doc[key].get<int>();
  }

  std::filesystem::path file;
};

}  // namespace economy_testing
