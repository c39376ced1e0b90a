#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/debug/Debug.hpp"
#include "services/ADManager.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/PersistentServices.hpp"
#include "services/ServiceSettings.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {

// The persistent services on a headless engine with scripted SDKs and export on, started.
// Ad unit ids and keys carry a marker so tests can check they never reach the log.
class ServicesFixture : public ::testing::Test {
  protected:
    static constexpr const char* kSecret = "SECRET";

    static ServiceSettings Settings() {
        ServiceSettings s;
        s.SdkKey = "sdk-SECRET";
        s.InterstitialID = "inter-SECRET";
        s.RewardID = "reward-SECRET";
        s.BannerID = "banner-SECRET";
        s.adCd = 20;
        s.AndroidKey = "android-SECRET";
        s.IsExport = true;
        s.devKey = "dev-SECRET";
        s.appID = "app-SECRET";
        return s;
    }

    void StartServices(const ServiceSettings& settings = Settings()) {
        PersistentServices::Ensure(h.engine(), settings);
        h.Frames(1);
        manager = ADManager::Instance();
        ASSERT_NE(manager, nullptr);
        if (h.HasScriptedAnalytics()) h.analytics().events.clear();
    }

    // The names the analytics SDK received since the last call, oldest first.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> names;
        for (auto& e : h.analytics().events) names.push_back(e.name);
        h.analytics().events.clear();
        return names;
    }

    static bool LogMentionsSecret() {
        for (const auto& line : Debug::Lines())
            if (line.find(kSecret) != std::string::npos) return true;
        return false;
    }

    GameHarness h;
    ADManager* manager = nullptr;
};

}  // namespace qy::test
