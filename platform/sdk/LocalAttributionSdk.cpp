/*
 * Records each attribution event as a JSON object in an EventLogFile. SendEvent does all the
 * writing and needs neither Init nor Start first; those two only report to the debug log when
 * debugging is on.
 */
#include "platform/sdk/LocalAttributionSdk.hpp"

#include <nlohmann/json.hpp>

#include "platform/debug/Debug.hpp"

namespace qy {

LocalAttributionSdk::LocalAttributionSdk(const std::filesystem::path& folder,
                                         std::uintmax_t maxFileBytes)
    : file_(folder / kFileName, maxFileBytes) {}

void LocalAttributionSdk::Init(const std::string& /*devKey*/, const std::string& /*appId*/,
                               std::optional<ConversionDataReceiver> /*receiver*/) {
    if (debug_) Debug::Log("[attribution] initialised");
}

void LocalAttributionSdk::Start() {
    if (debug_) Debug::Log("[attribution] started");
}

void LocalAttributionSdk::SendEvent(const std::string& name, const Values& values) {
    nlohmann::ordered_json line;
    line["time"] = EventLogFile::TimestampNow();
    line["service"] = "attribution";
    line["name"] = name;
    // Set up before the loop so that an event without values still carries an empty object. The
    // entries follow in key order, as Values is a sorted map.
    line["map"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : values) line["map"][k] = v;
    file_.Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (debug_) Debug::Log("[attribution] sent " + name);
}

}  // namespace qy
