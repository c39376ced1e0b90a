#pragma once

#include <string>
#include <string_view>

namespace qy {

// The keys, ids and switches of the outside services, from content/Config/Services.json.
// Keys and ids live only there: never in code and never in the log.
struct ServiceSettings {
    // ADManager
    std::string SdkKey;
    std::string InterstitialID;
    std::string RewardID;
    std::string BannerID;
    int adCd = 20;
    // AnalyticsManager
    std::string AndroidKey;
    bool IsExport = false;
    // AttributionBridge
    std::string devKey;
    std::string appID;
    bool isDebug = false;
    bool getConversionData = true;

    static constexpr std::string_view kResourceKey = "Config/Services";
    static ServiceSettings Load();
    static ServiceSettings Parse(std::string_view json);
};

}  // namespace qy
