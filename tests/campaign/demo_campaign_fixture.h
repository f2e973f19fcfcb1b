// The demo world installed for a campaign played headless: the message boxes
// that the battles' recorders leave (a new general's, say) return at once.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/demo_world_fixture.h"
#include "support/harness.h"
#include "world/campaign_state.h"

class DemoCampaignFixture : public ::testing::Test {
 protected:
  explicit DemoCampaignFixture(std::string name) : name_(std::move(name)) {}
  void SetUp() override {
    testing_support::install_demo_world(name_);
    harness.events.close_at(0);
  }
  void TearDown() override { testing_support::release_demo_world(); }

  static std::vector<int> roman_provinces() {
    std::vector<int> roman;
    for (int p = 0; p < kProvinceCount; ++p)
      if (Province(p).is_roman()) roman.push_back(p);
    return roman;
  }

  testing_support::Harness harness;

 private:
  std::string name_;
};
