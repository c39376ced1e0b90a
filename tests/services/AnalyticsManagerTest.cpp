/*
 * Checks how AnalyticsManager passes game events on to an analytics SDK and an attribution SDK,
 * and what it writes to the log. Most tests use scripted SDKs that keep their calls in memory; the
 * last one installs SDKs that write files and reads those back. With export on, start-up itself
 * sends a_startapp ahead of the game's events, so a test that looks at the samples either clears
 * that event first or counts it in.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/debug/Debug.hpp"
#include "platform/sdk/LocalAnalyticsSdk.hpp"
#include "platform/sdk/LocalAttributionSdk.hpp"
#include "platform/sdk/SdkRegistry.hpp"
#include "tests/services/ServicesFixture.hpp"

namespace qy::test {
namespace {

using AttributionEvent = std::pair<std::string, AttributionSdk::Values>;

// Sends one event of each form: a name alone, a whole number, a text, and a number that is part of
// the name. The last has no value, so it must come out like the first, as a_gq_fail_playon_120.
void SendSamples(AnalyticsManager& analytics) {
    analytics.SendEvent("a_gq_stop");
    analytics.SendEvent("a_gq_play", 12);
    analytics.SendEvent("a_main_daily_show", "Day3");
    analytics.SendEvent("a_gq_fail_playon_" + std::to_string(120));
}

class AnalyticsManagerTest : public ServicesFixture {};

TEST_F(AnalyticsManagerTest, ExportOffOnlyLogs) {
    ServiceSettings settings = Settings();
    // With export off the events still reach the log, but neither SDK is started or sent anything,
    // and a_startapp is not logged either.
    settings.IsExport = false;
    StartServices(settings);
    SendSamples(*AnalyticsManager::Instance());

    EXPECT_EQ(h.analytics().starts, 0);
    EXPECT_EQ(h.attribution().inits + h.attribution().starts, 0) << "no SDK is started";
    EXPECT_TRUE(h.analytics().events.empty());
    EXPECT_TRUE(h.attribution().events.empty());
    EXPECT_FALSE(Debug::Contains("a_startapp"));
    for (const char* line : {"上报:a_gq_stop", "上报:a_gq_play 12", "上报:a_main_daily_show Day3",
                             "上报:a_gq_fail_playon_120"})
        EXPECT_TRUE(Debug::Contains(line)) << line;
}

TEST_F(AnalyticsManagerTest, ExportOnStartsBothServicesAndSendsEveryValueForm) {
    // The start-up events and calls are themselves checked here, so nothing is cleared until that
    // is done.
    PersistentServices::Ensure(h.engine(), Settings());
    h.Frames(1);
    EXPECT_EQ(h.analytics().starts, 1);
    EXPECT_EQ(h.analytics().startedKey, "android-SECRET");
    EXPECT_EQ(h.analytics().startedChannel, "Android");
    ASSERT_FALSE(h.analytics().events.empty());
    EXPECT_EQ(h.analytics().events.front().name, "a_startapp");
    // The attribution SDK takes a map of values, so an event without one carries a single space
    // under its own name; the analytics SDK gets no value at all.
    EXPECT_EQ(h.attribution().events.front(),
              (AttributionEvent{"a_startapp", {{"a_startapp", " "}}}));
    EXPECT_EQ(h.attribution().calls,
              (std::vector<std::string>{"SetIsDebug", "Init", "Start", "SendEvent a_startapp"}))
        << "the attribution SDK is started before it hears the first event";

    h.analytics().events.clear();
    h.attribution().events.clear();
    SendSamples(*AnalyticsManager::Instance());
    using Event = ScriptedAnalyticsSdk::Event;
    // The whole number 12 arrives as the text "12" in both SDKs.
    EXPECT_EQ(h.analytics().events, (std::vector<Event>{{"a_gq_stop", std::nullopt},
                                                        {"a_gq_play", "12"},
                                                        {"a_main_daily_show", "Day3"},
                                                        {"a_gq_fail_playon_120", std::nullopt}}));
    EXPECT_EQ(
        h.attribution().events,
        (std::vector<AttributionEvent>{{"a_gq_stop", {{"a_gq_stop", " "}}},
                                       {"a_gq_play", {{"a_gq_play", "12"}}},
                                       {"a_main_daily_show", {{"a_main_daily_show", "Day3"}}},
                                       {"a_gq_fail_playon_120", {{"a_gq_fail_playon_120", " "}}}}));
    EXPECT_TRUE(Debug::Contains("上报:a_gq_play 12"));
    EXPECT_FALSE(LogMentionsSecret()) << "keys stay out of the log";
}

TEST_F(AnalyticsManagerTest, AttributionBridgeStartsWithItsSettingsAndLogsItsNotices) {
    for (bool wantsConversionData : {true, false}) {
        SCOPED_TRACE(wantsConversionData);
        if (GameObject* old = GameObject::Find(PersistentServices::kObjectName))
            GameObject::Destroy(old);
        h.Frames(1);
        // A new scripted SDK for each round keeps starts at 1 and makes sure that the receiver of
        // the first round cannot be mistaken for one in the second.
        h.attribution() = ScriptedAttributionSdk{};
        ServiceSettings settings = Settings();
        settings.isDebug = true;
        settings.getConversionData = wantsConversionData;
        StartServices(settings);
        EXPECT_EQ(h.attribution().isDebug, true);
        EXPECT_EQ(h.attribution().initDevKey, "dev-SECRET");
        EXPECT_EQ(h.attribution().initAppId, "app-SECRET");
        EXPECT_EQ(h.attribution().starts, 1);
        // A receiver is handed over only if conversion data was asked for. This is an ASSERT
        // because the rounds that follow rely on it.
        ASSERT_EQ(h.attribution().receiver.has_value(), wantsConversionData);
    }
    // The last round had no receiver; run the notices of a receiving one.
    if (GameObject* old = GameObject::Find(PersistentServices::kObjectName))
        GameObject::Destroy(old);
    h.Frames(1);
    StartServices();
    // Settings() has to ask for conversion data, as the receiver is used here without a check.
    auto& r = *h.attribution().receiver;
    // Of the data that arrives only the size is logged, 55 bytes for this text and 27 for the deep
    // link below. The two failure notices are logged with their message.
    r.onConversionDataSuccess(R"({"media_source":"campaign-7","af_status":"Non-organic"})");
    r.onConversionDataFail("offline");
    r.onAppOpenAttribution("deeplink=quillamy://gift/77");
    r.onAppOpenAttributionFailure("none");
    for (const char* line :
         {"didReceiveConversionData: arrived (55 bytes)",
          "didReceiveConversionDataWithError: offline", "onAppOpenAttribution: arrived (27 bytes)",
          "onAppOpenAttributionFailure: none"})
        EXPECT_TRUE(Debug::Contains(line)) << line;
    // What the data holds never reaches the log.
    for (const char* secret : {"campaign-7", "Non-organic", "gift/77"})
        EXPECT_FALSE(Debug::Contains(secret)) << secret;
}

// Parses each line as a JSON document of its own. A blank or broken line makes parse throw and
// fails the test, while a missing file gives an empty list, which the size checks catch.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST_F(AnalyticsManagerTest, DesktopSinksWriteOneJsonLinePerEventInTheDataFolder) {
    auto& sdks = h.engine().GetSystem<SdkRegistry>();
    // Both SDKs are installed before the services start, so a_startapp is written to the files as
    // well.
    sdks.InstallAnalytics<LocalAnalyticsSdk>(h.dataDir(), 1 << 20);
    sdks.InstallAttribution<LocalAttributionSdk>(h.dataDir(), 1 << 20);
    StartServices();
    SendSamples(*AnalyticsManager::Instance());

    auto analytics = ReadLines(h.dataDir() / LocalAnalyticsSdk::kFileName);
    auto attribution = ReadLines(h.dataDir() / LocalAttributionSdk::kFileName);
    // Five lines are a_startapp plus the four samples. Index 0 is therefore the start-up event, 1
    // is a_gq_stop, 2 is a_gq_play and 3 is a_main_daily_show.
    ASSERT_EQ(analytics.size(), 5u);
    ASSERT_EQ(attribution.size(), 5u);
    EXPECT_EQ(analytics[0]["name"], "a_startapp");
    // An event without a value has no "value" key at all, rather than a null or a space.
    EXPECT_FALSE(analytics[0].contains("value"));
    EXPECT_EQ(analytics[2]["service"], "analytics");
    EXPECT_EQ(analytics[2]["name"], "a_gq_play");
    EXPECT_EQ(analytics[2]["value"], "12");
    EXPECT_TRUE(analytics[2]["time"].is_string());
    EXPECT_EQ(attribution[1]["service"], "attribution");
    // nlohmann::json turns a braced list of pairs whose first part is a string into an object, so
    // this is one key with a space as its value.
    EXPECT_EQ(attribution[1]["map"], nlohmann::json({{"a_gq_stop", " "}}));
    EXPECT_EQ(attribution[3]["map"], nlohmann::json({{"a_main_daily_show", "Day3"}}));
    for (const auto& file : {LocalAnalyticsSdk::kFileName, LocalAttributionSdk::kFileName}) {
        std::ifstream in(h.dataDir() / file);
        // Searches the raw text instead of the parsed fields, so a key would be found wherever in
        // the file it stood.
        std::string all((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(all.find(kSecret), std::string::npos) << file << " holds no key";
    }
}

}  // namespace
}  // namespace qy::test
