/*
 * Builds the settings by starting from the defaults and overwriting only the fields that pass
 * their checks. Load fetches the text and hands it to Parse, which walks the optional sections and
 * leaves the number checks to ReadSeconds and ReadShare. Each field is judged alone, so one bad
 * entry does not cost the others.
 */
#include "platform/sdk/LocalSdkSettings.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/content/Resources.hpp"
#include "platform/debug/Debug.hpp"

namespace qy {
namespace {

using Json = nlohmann::json;

// Both ends count: 0 and 1 are taken, while 1.5 or a quoted "0.5" is logged and out keeps its
// default. An absent field is no error.
void ReadShare(const Json& obj, const char* field, float& out) {
    auto f = obj.find(field);
    if (f == obj.end()) return;
    if (f->is_number() && f->get<double>() >= 0.0 && f->get<double>() <= 1.0) {
        out = f->get<float>();
    } else {
        Debug::LogError(std::string(LocalSdkSettings::kResourceKey) + ": \"" + field +
                        "\" must be in 0..1");
    }
}

// Zero is allowed and there is no upper limit; out is written only after the value has passed.
void ReadSeconds(const Json& obj, const char* field, float& out) {
    auto it = obj.find(field);
    if (it == obj.end()) return;
    if (!it->is_number() || it->get<double>() < 0.0) {
        Debug::LogError(std::string(LocalSdkSettings::kResourceKey) + ": \"" + field +
                        "\" must be a number of seconds >= 0");
        return;
    }
    out = it->get<float>();
}

}  // namespace

LocalSdkSettings LocalSdkSettings::Load() {
    auto text = Resources::LoadText(kResourceKey);
    if (!text) {
        Debug::Log(std::string(kResourceKey) + " not found; the desktop SDKs use their defaults");
        return {};
    }
    return Parse(*text);
}

LocalSdkSettings LocalSdkSettings::Parse(std::string_view text) {
    LocalSdkSettings s;
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // so ends in the same branch as a top-level array or number.
    Json root = Json::parse(text, nullptr, false);
    if (!root.is_object()) {
        Debug::LogError(std::string(kResourceKey) + ": not a JSON object; using the defaults");
        return s;
    }
    if (auto ads = root.find("ads"); ads != root.end() && ads->is_object()) {
        ReadSeconds(*ads, "loadDelay", s.loadDelay);
        ReadSeconds(*ads, "rewardedLength", s.rewardedLength);
        ReadSeconds(*ads, "interstitialLength", s.interstitialLength);
        ReadSeconds(*ads, "bannerLoadDelay", s.bannerLoadDelay);
        ReadShare(*ads, "failRate", s.failRate);
        ReadShare(*ads, "bannerFailRate", s.bannerFailRate);
        if (auto f = ads->find("failSeed"); f != ads->end() && f->is_number_unsigned())
            s.failSeed = f->get<std::uint32_t>();
    }
    if (auto ev = root.find("events"); ev != root.end() && ev->is_object()) {
        if (auto f = ev->find("maxFileBytes"); f != ev->end()) {
            // Only a positive integer literal passes: 2048 is taken, but 2048.0 and 1e6 are parsed
            // as floating point and refused, as are 0 and negative numbers.
            if (f->is_number_unsigned() && f->get<std::uintmax_t>() > 0) {
                s.maxEventFileBytes = f->get<std::uintmax_t>();
            } else {
                Debug::LogError(std::string(kResourceKey) +
                                ": \"maxFileBytes\" must be a whole number > 0");
            }
        }
    }
    if (auto rv = root.find("review"); rv != root.end() && rv->is_object())
        ReadSeconds(*rv, "replyDelay", s.reviewReplyDelay);
    return s;
}

}  // namespace qy
