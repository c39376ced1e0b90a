/*
 * Keeps one process-wide table from message name to a chain of handlers, which every operation
 * reaches through Messages(). Adding creates a chain on demand, and removing the last handler
 * erases it, so a name in the table means somebody listens. Sending runs a copy of the chain
 * synchronously.
 */
#include "services/MessageCenter.hpp"

#include <algorithm>

namespace qy {

std::map<std::string, std::vector<DelMessageDelivery>, std::less<>>& MessageCenter::Messages() {
    // Lives for the whole run and is never dropped, even by static destruction.
    static auto* dicMessages =
        new std::map<std::string, std::vector<DelMessageDelivery>, std::less<>>;
    return *dicMessages;
}

void MessageCenter::AddMsgListener(std::string_view messageType, DelMessageDelivery handler) {
    auto& table = Messages();
    auto it = table.find(messageType);
    if (it == table.end())
        it = table.emplace(std::string(messageType), std::vector<DelMessageDelivery>{}).first;
    // Duplicates are kept: a handler added twice runs twice per send and needs two removals.
    it->second.push_back(std::move(handler));
}

void MessageCenter::RemoveMsgListener(std::string_view messageType,
                                      const DelMessageDelivery& handler) {
    auto& table = Messages();
    auto it = table.find(messageType);
    if (it == table.end()) return;
    auto& chain = it->second;
    auto last = std::find(chain.rbegin(), chain.rend(), handler);
    // A reverse iterator's base() points one element past it, hence the std::next. With chain A,
    // B, A, removing A erases index 2 and leaves A, B.
    if (last != chain.rend()) chain.erase(std::next(last).base());
    if (chain.empty()) table.erase(it);
}

void MessageCenter::ClearALLMessageListener() {
    Messages().clear();
}

void MessageCenter::SendMessage(std::string_view messageType, const ParamData& data) {
    auto& table = Messages();
    auto it = table.find(messageType);
    if (it == table.end() || it->second.empty()) return;
    // A copy, because handlers may change this chain (or clear the bus) while it runs.
    const std::vector<DelMessageDelivery> snapshot = it->second;
    // A handler removed during this send still runs from the copy, but one whose watched target
    // has been destroyed skips itself.
    for (const DelMessageDelivery& handler : snapshot) handler(data);
}

void MessageCenter::SendMessage(std::string_view messageType) {
    SendMessage(messageType, ParamData{});
}

void MessageCenter::SendMessage(std::string_view messageType, int v) {
    SendMessage(messageType, ParamData(v));
}

bool MessageCenter::HasMsgListeners(std::string_view messageType) {
    return Messages().find(messageType) != Messages().end();
}

int MessageCenter::MsgListenerCount(std::string_view messageType) {
    auto it = Messages().find(messageType);
    return it == Messages().end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace qy
