#include "services/ServiceSettings.hpp"

#include <nlohmann/json.hpp>

#include "platform/content/Resources.hpp"
#include "platform/debug/Debug.hpp"

namespace qy {
namespace {

using Json = nlohmann::json;

void Complain(const std::string& where, const char* field, const char* what) {
    Debug::LogError(std::string(ServiceSettings::kResourceKey) + ": " + where + ".\"" + field +
                    "\" must be " + what);
}

void ReadText(const Json& obj, const std::string& where, const char* field, std::string& out) {
    auto it = obj.find(field);
    if (it == obj.end()) return;
    if (!it->is_string()) return Complain(where, field, "a text");
    out = it->get<std::string>();
}

void ReadBool(const Json& obj, const std::string& where, const char* field, bool& out) {
    auto it = obj.find(field);
    if (it == obj.end()) return;
    if (!it->is_boolean()) return Complain(where, field, "true or false");
    out = it->get<bool>();
}

const Json* Section(const Json& root, const char* name) {
    auto it = root.find(name);
    return it != root.end() && it->is_object() ? &*it : nullptr;
}

}  // namespace

ServiceSettings ServiceSettings::Load() {
    auto text = Resources::LoadText(kResourceKey);
    if (!text) {
        Debug::LogError(std::string(kResourceKey) +
                        " not found; the services run without keys and with export off");
        return {};
    }
    return Parse(*text);
}

ServiceSettings ServiceSettings::Parse(std::string_view text) {
    ServiceSettings s;
    Json root = Json::parse(text, nullptr, false);
    if (!root.is_object()) {
        Debug::LogError(std::string(kResourceKey) + ": not a JSON object");
        return s;
    }
    if (const Json* ads = Section(root, "ADManager")) {
        ReadText(*ads, "ADManager", "SdkKey", s.SdkKey);
        ReadText(*ads, "ADManager", "InterstitialID", s.InterstitialID);
        ReadText(*ads, "ADManager", "RewardID", s.RewardID);
        ReadText(*ads, "ADManager", "BannerID", s.BannerID);
        if (auto it = ads->find("adCd"); it != ads->end()) {
            if (it->is_number_integer() && it->get<int>() >= 0) {
                s.adCd = it->get<int>();
            } else {
                Complain("ADManager", "adCd", "a whole number of seconds >= 0");
            }
        }
    }
    if (const Json* an = Section(root, "AnalyticsManager")) {
        ReadText(*an, "AnalyticsManager", "AndroidKey", s.AndroidKey);
        ReadBool(*an, "AnalyticsManager", "IsExport", s.IsExport);
    }
    if (const Json* at = Section(root, "AttributionBridge")) {
        ReadText(*at, "AttributionBridge", "devKey", s.devKey);
        ReadText(*at, "AttributionBridge", "appID", s.appID);
        ReadBool(*at, "AttributionBridge", "isDebug", s.isDebug);
        ReadBool(*at, "AttributionBridge", "getConversionData", s.getConversionData);
    }
    return s;
}

}  // namespace qy
