#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "services/DelMessageDelivery.hpp"
#include "services/ParamData.hpp"
#include "services/Singleton.hpp"

namespace qy {

// The named-message bus: handlers registered under a name are called, in registration order,
// on the sender's stack before SendMessage returns. All operations are class-wide.
//
// Each send works on a copy of the chain taken when it starts: handlers added or removed
// meanwhile (by the handlers themselves, or by a nested send) count from the next send.
// Every scene change clears the bus, which is how handlers of a left scene are dropped.
class MessageCenter : public Singleton<MessageCenter> {
  public:
    static void AddMsgListener(std::string_view messageType, DelMessageDelivery handler);
    template <class T, class Method>
    static void AddMsgListener(std::string_view messageType, T* target, Method method) {
        AddMsgListener(messageType, DelMessageDelivery(target, method));
    }

    // Removes the last handler equal to this one; a chain left empty is dropped.
    static void RemoveMsgListener(std::string_view messageType, const DelMessageDelivery& handler);
    template <class T, class Method>
    static void RemoveMsgListener(std::string_view messageType, T* target, Method method) {
        RemoveMsgListener(messageType, DelMessageDelivery(target, method));
    }

    static void ClearALLMessageListener();

    static void SendMessage(std::string_view messageType, const ParamData& data);
    static void SendMessage(std::string_view messageType);
    static void SendMessage(std::string_view messageType, int v);
    // A bool would silently become the int overload's payload; box it: ParamData(true).
    static void SendMessage(std::string_view messageType, bool) = delete;

    // Whether a chain exists under the name (chains never stay empty).
    static bool HasMsgListeners(std::string_view messageType);
    static int MsgListenerCount(std::string_view messageType);

  private:
    static std::map<std::string, std::vector<DelMessageDelivery>, std::less<>>& Messages();
};

}  // namespace qy
