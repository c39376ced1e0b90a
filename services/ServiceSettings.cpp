/*
 * Turns the services file into a ServiceSettings value: Load fetches the text, Parse walks its
 * three sections, and Reader does the type checks. Parse starts from a default-built struct and a
 * getter writes its target only after the check passes, so one bad field costs just that field. A
 * field that is absent keeps its default silently, while an absent section counts as a fault.
 * Complaints go through Reader::Complain, which logs them and can also collect them.
 */
#include "services/ServiceSettings.hpp"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/content/Resources.hpp"
#include "platform/debug/Debug.hpp"

namespace qy {
namespace {

using Json = nlohmann::json;

// What a wrong value is, never the value itself: a key typed into the wrong field must not
// reach the log.
std::string Kind(const Json& value) {
    return std::string(value.is_array() || value.is_object() ? "an " : "a ") + value.type_name();
}

// Holds only the fault list, which belongs to the caller and may be null; faults are then logged
// but not collected.
class Reader {
  public:
    explicit Reader(std::vector<ServiceSettings::Fault>* faults) : faults_(faults) {}

    void Complain(std::string section, std::string field, std::string expected, std::string found) {
        // Logged first, because the strings are moved into the fault afterwards. An empty field
        // means the section itself is at fault and leaves out the quoted part; a text typed into
        // adCd is logged as ADManager."adCd" and ends in "found a string".
        Debug::LogError(std::string(ServiceSettings::kResourceKey) + ": " + section +
                        (field.empty() ? "" : ".\"" + field + "\"") + " must be " + expected +
                        ", found " + found);
        if (faults_)
            faults_->push_back(
                {std::move(section), std::move(field), std::move(expected), std::move(found)});
    }

    // The section's object, or nothing (and a fault) when it is missing or not an object.
    const Json* Section(const Json& root, const char* name,
                        std::initializer_list<const char*> fields) {
        auto it = root.find(name);
        if (it == root.end()) {
            Complain(name, "", "a section of the file", "nothing");
            return nullptr;
        }
        if (!it->is_object()) {
            Complain(name, "", "an object", Kind(*it));
            return nullptr;
        }
        // A misspelt field would otherwise be dropped without a word.
        for (const auto& [key, value] : it->items()) {
            bool known = false;
            for (const char* f : fields) known = known || key == f;
            if (!known) Complain(name, key, "one of its known fields", "an unknown field");
        }
        // Points into the parsed root, so it may be used only while that root is alive; Parse
        // keeps the root as a local until it returns.
        return &*it;
    }

    void Text(const Json& obj, const char* section, const char* field, std::string& out) {
        auto it = obj.find(field);
        if (it == obj.end()) return;
        if (!it->is_string()) return Complain(section, field, "a text", Kind(*it));
        out = it->get<std::string>();
    }

    void Bool(const Json& obj, const char* section, const char* field, bool& out) {
        auto it = obj.find(field);
        if (it == obj.end()) return;
        if (!it->is_boolean()) return Complain(section, field, "true or false", Kind(*it));
        out = it->get<bool>();
    }

    // Range-checked before it is narrowed: 4294967296 must not become 0.
    void Seconds(const Json& obj, const char* section, const char* field, int& out) {
        auto it = obj.find(field);
        if (it == obj.end()) return;
        // The library stores a parsed non-negative whole number as unsigned and a negative one as
        // signed, so each is compared in its own type. 4294967296 and -5 are both reported as out
        // of range, while 1.5 fails both tests and is reported as "a number".
        const bool fits = it->is_number_unsigned()
                              ? it->get<std::uint64_t>() <= std::numeric_limits<int>::max()
                              : it->is_number_integer() && it->get<std::int64_t>() >= 0 &&
                                    it->get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits)
            return Complain(section, field, "a whole number of seconds from 0 to 2147483647",
                            it->is_number_integer() ? "a whole number out of range" : Kind(*it));
        out = static_cast<int>(it->get<std::int64_t>());
    }

  private:
    std::vector<ServiceSettings::Fault>* faults_;
};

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

ServiceSettings ServiceSettings::Parse(std::string_view text, std::vector<Fault>* faults) {
    ServiceSettings s;
    Reader in(faults);
    // The false argument turns parse exceptions off: broken text comes back as a discarded value,
    // which is not an object and so takes the same exit as a file holding, say, an array.
    Json root = Json::parse(text, nullptr, false);
    if (!root.is_object()) {
        in.Complain("the file", "", "a JSON object of sections",
                    root.is_discarded() ? "a syntax error" : Kind(root));
        return s;
    }
    // A misspelt section is reported twice: here as unknown, and by Section below as missing under
    // its right name.
    for (const auto& [key, value] : root.items())
        if (key != "ADManager" && key != "AnalyticsManager" && key != "AttributionBridge")
            in.Complain(key, "", "one of ADManager, AnalyticsManager, AttributionBridge",
                        "an unknown section");
    if (const Json* ads = in.Section(
            root, "ADManager", {"SdkKey", "InterstitialID", "RewardID", "BannerID", "adCd"})) {
        in.Text(*ads, "ADManager", "SdkKey", s.SdkKey);
        in.Text(*ads, "ADManager", "InterstitialID", s.InterstitialID);
        in.Text(*ads, "ADManager", "RewardID", s.RewardID);
        in.Text(*ads, "ADManager", "BannerID", s.BannerID);
        in.Seconds(*ads, "ADManager", "adCd", s.adCd);
    }
    if (const Json* an = in.Section(root, "AnalyticsManager", {"AndroidKey", "IsExport"})) {
        in.Text(*an, "AnalyticsManager", "AndroidKey", s.AndroidKey);
        in.Bool(*an, "AnalyticsManager", "IsExport", s.IsExport);
    }
    if (const Json* at = in.Section(root, "AttributionBridge",
                                    {"devKey", "appID", "isDebug", "getConversionData"})) {
        in.Text(*at, "AttributionBridge", "devKey", s.devKey);
        in.Text(*at, "AttributionBridge", "appID", s.appID);
        in.Bool(*at, "AttributionBridge", "isDebug", s.isDebug);
        in.Bool(*at, "AttributionBridge", "getConversionData", s.getConversionData);
    }
    return s;
}

}  // namespace qy
