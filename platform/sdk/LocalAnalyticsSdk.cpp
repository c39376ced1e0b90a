/*
 * Turns each event into one JSON object appended to an EventLogFile. Both LogEvent forms meet in
 * Write, and the log switch governs only the debug messages, not the file.
 */
#include "platform/sdk/LocalAnalyticsSdk.hpp"

#include <nlohmann/json.hpp>

#include "platform/debug/Debug.hpp"

namespace qy {

LocalAnalyticsSdk::LocalAnalyticsSdk(const std::filesystem::path& folder,
                                     std::uintmax_t maxFileBytes)
    : file_(folder / kFileName, maxFileBytes) {}

void LocalAnalyticsSdk::Start(const std::string& /*appKey*/, const std::string& channel) {
    if (logEnabled_) Debug::Log("[analytics] started, channel " + channel);
}

void LocalAnalyticsSdk::LogEvent(const std::string& name) {
    Write(name, nullptr);
}

void LocalAnalyticsSdk::LogEvent(const std::string& name, const std::string& value) {
    Write(name, &value);
}

void LocalAnalyticsSdk::Write(const std::string& name, const std::string* value) {
    nlohmann::ordered_json line;
    line["time"] = EventLogFile::TimestampNow();
    line["service"] = "analytics";
    line["name"] = name;
    // A null value leaves the field out, while an empty text is still written.
    if (value) line["value"] = *value;
    // Bytes that are not valid UTF-8 are replaced, where the default handler would throw. The
    // indent of -1 keeps the object on one line.
    file_.Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (logEnabled_) Debug::Log("[analytics] recorded " + name);
}

}  // namespace qy
