#pragma once

#include <string>
#include <string_view>
#include <vector>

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

    // One thing wrong in the file: a missing or malformed section, an unknown or wrong field.
    struct Fault {
        std::string Section;
        std::string Field;
        std::string Expected;
        std::string Found;
    };

    static constexpr std::string_view kResourceKey = "Config/Services";
    static ServiceSettings Load();
    // Reads the settings; what is missing or wrong keeps its default. Each fault is logged as
    // one line and, when faults is given, added to it.
    static ServiceSettings Parse(std::string_view json, std::vector<Fault>* faults = nullptr);
};

}  // namespace qy
