/*
 * Reads the tuning values through one table that pairs each JSON name with a struct member. Load
 * fetches the text and Parse fills a record that starts out with the defaults, so a usable Config
 * comes back even when there are faults. Current keeps the first loaded record in a shared static
 * until Reload empties it.
 */
#include "level/content/GameConfiguration.hpp"

#include "level/content/GameConfigurationResult.hpp"

#include <optional>

#include <nlohmann/json.hpp>

#include "level/content/JsonFieldReader.hpp"
#include "platform/content/Resources.hpp"
#include "platform/debug/Debug.hpp"

namespace qy {
namespace {

using nlohmann::json;

struct Field {
    std::string_view Name;
    int GameConfiguration::*Member;
};

// Drives both the check for unknown names and the reading of values. A new tuning member needs a
// line here, or the file's value for it is reported as unknown and never read.
constexpr Field kFields[] = {
    {"DefaultBubbleScore", &GameConfiguration::DefaultBubbleScore},
    {"MaxLives", &GameConfiguration::MaxLives},
    {"TimeToNextLife", &GameConfiguration::TimeToNextLife},
    {"LivesRefillCost", &GameConfiguration::LivesRefillCost},
    {"InitialCoins", &GameConfiguration::InitialCoins},
    {"SuperAimBoosterAmount", &GameConfiguration::SuperAimBoosterAmount},
    {"SuperAimBoosterPrice", &GameConfiguration::SuperAimBoosterPrice},
    {"RainbowBubbleBoosterAmount", &GameConfiguration::RainbowBubbleBoosterAmount},
    {"RainbowBubbleBoosterPrice", &GameConfiguration::RainbowBubbleBoosterPrice},
    {"HorizontalBombBoosterAmount", &GameConfiguration::HorizontalBombBoosterAmount},
    {"HorizontalBombBoosterPrice", &GameConfiguration::HorizontalBombBoosterPrice},
    {"CircleBombBoosterAmount", &GameConfiguration::CircleBombBoosterAmount},
    {"CircleBombBoosterPrice", &GameConfiguration::CircleBombBoosterPrice},
    {"NumExtraBubbles", &GameConfiguration::NumExtraBubbles},
    {"NumAdsExtraBubbles", &GameConfiguration::NumAdsExtraBubbles},
    {"ExtraBubblesCost", &GameConfiguration::ExtraBubblesCost},
};

constexpr std::string_view kWhySuffix = "_why";

// "MaxLives_why" loses its ending and matches MaxLives, while "MaxLive_why" is left as "MaxLive"
// and is reported, so a misspelt note shows up too. Names that start with '_' pass whatever
// follows.
bool IsKnown(const std::string& name) {
    std::string_view n = name;
    if (n.size() > kWhySuffix.size() && n.substr(n.size() - kWhySuffix.size()) == kWhySuffix)
        n = n.substr(0, n.size() - kWhySuffix.size());
    for (const Field& f : kFields)
        if (f.Name == n) return true;
    return !name.empty() && name.front() == '_';
}

// A static inside a function is built on first use, so Current() also works while other statics
// are still being initialised.
std::optional<GameConfiguration>& Cached() {
    static std::optional<GameConfiguration> cached;
    return cached;
}

}  // namespace

GameConfigurationResult GameConfiguration::Parse(std::string_view text, const std::string& file) {
    GameConfigurationResult result;
    JsonFieldReader in(file, std::nullopt, result.Faults);
    json root = in.Parse(text);
    if (root.is_discarded() || !root.is_object()) {
        in.Fault(
            {}, "", "a JSON object with the tuning values",
            root.is_discarded() ? JsonFieldReader::SyntaxError(text) : JsonFieldReader::Show(root));
        // Config still holds all its defaults here.
        return result;
    }
    for (const auto& [name, value] : root.items())
        if (!IsKnown(name))
            in.Fault({}, name, "only tuning fields and their _why notes", "an unknown field");
    // The minimum of 1 makes 0 a fault. Int gives nothing for a missing or wrong value, so the
    // assignment is skipped and the member keeps its default.
    for (const Field& f : kFields)
        if (auto v = in.Int(root, f.Name, {}, 1)) result.Config.*f.Member = *v;
    return result;
}

GameConfigurationResult GameConfiguration::Load() {
    auto text = Resources::LoadText(kKey);
    if (!text) {
        GameConfigurationResult result;
        result.Faults.push_back(LevelFault{std::string(kKey) + ".json", std::nullopt, std::nullopt,
                                           std::nullopt, "", "", "the tuning file", "no file"});
        return result;
    }
    return Parse(*text, std::string(kKey) + ".json");
}

const GameConfiguration& GameConfiguration::Current() {
    auto& cached = Cached();
    if (!cached) {
        GameConfigurationResult result = Load();
        for (const LevelFault& fault : result.Faults) Debug::Log(fault.ToString());
        // Kept even when there were faults, so a broken file is logged once and not on every call.
        cached = result.Config;
    }
    return *cached;
}

// Ends the life of the cached record: a reference taken from Current() earlier must not be used
// after this call.
void GameConfiguration::Reload() {
    Cached().reset();
}

}  // namespace qy
