/*
 * Checks how the service settings are read from JSON. One test loads the shipped file both through
 * ServiceSettings and as plain JSON and compares them field by field; the other parses wrong types
 * and values and looks at the defaults and the log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/content/Resources.hpp"
#include "platform/debug/Debug.hpp"
#include "services/ServiceSettings.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {
namespace {

// Every key, id and switch the shipped file holds reaches the services under its own name;
// a field spelt differently in the file and in the reader would silently keep its default.
TEST(ServiceSettings, TheShippedFileFillsEveryField) {
    GameHarness h;
    auto text = Resources::LoadText(ServiceSettings::kResourceKey);
    ASSERT_TRUE(text.has_value());
    const nlohmann::json file = nlohmann::json::parse(*text);
    const ServiceSettings s = ServiceSettings::Load();
    struct Text {
        const char* section;
        const char* field;
        const std::string& value;
    } texts[] = {
        {"ADManager", "SdkKey", s.SdkKey},
        {"ADManager", "InterstitialID", s.InterstitialID},
        {"ADManager", "RewardID", s.RewardID},
        {"ADManager", "BannerID", s.BannerID},
        {"AnalyticsManager", "AndroidKey", s.AndroidKey},
        {"AttributionBridge", "devKey", s.devKey},
        {"AttributionBridge", "appID", s.appID},
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(std::string(t.section) + "." + t.field);
        // Checked first because at() throws on a missing field, which would end the test without
        // naming the row.
        ASSERT_TRUE(file.at(t.section).contains(t.field));
        // An empty text in the file would equal the default of a field that was never read, so the
        // comparison alone could pass by accident.
        EXPECT_FALSE(t.value.empty());
        EXPECT_EQ(t.value, file.at(t.section).at(t.field).get<std::string>());
    }
    EXPECT_EQ(s.adCd, file.at("ADManager").at("adCd").get<int>());
    EXPECT_EQ(s.IsExport, file.at("AnalyticsManager").at("IsExport").get<bool>());
    EXPECT_EQ(s.isDebug, file.at("AttributionBridge").at("isDebug").get<bool>());
    EXPECT_EQ(s.getConversionData,
              file.at("AttributionBridge").at("getConversionData").get<bool>());
}

TEST(ServiceSettings, WrongFieldsKeepTheirDefaultsAndTheComplaintShowsNoValue) {
    GameHarness h;
    Debug::ClearRecord();
    const ServiceSettings s = ServiceSettings::Parse(
        R"({"ADManager":{"adCd":-3,"SdkKey":12345,"RewardID":"r-SECRET"},
            "AnalyticsManager":{"IsExport":"yes"}})");
    // A negative number, a number in place of a text and a text in place of a bool are each
    // refused on their own; RewardID in the same section is still read.
    EXPECT_EQ(s.adCd, 20);
    EXPECT_TRUE(s.SdkKey.empty());
    EXPECT_EQ(s.RewardID, "r-SECRET");
    EXPECT_FALSE(s.IsExport);
    EXPECT_TRUE(Debug::Contains("\"adCd\""));
    EXPECT_TRUE(Debug::Contains("\"SdkKey\""));
    EXPECT_TRUE(Debug::Contains("\"IsExport\""));
    // The complaints may name the key but not repeat its value, neither the refused 12345 nor the
    // accepted RewardID.
    for (const auto& line : Debug::Lines()) {
        EXPECT_EQ(line.find("12345"), std::string::npos) << line;
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace qy::test
