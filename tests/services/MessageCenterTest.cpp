/*
 * Checks how MessageCenter delivers named messages: order of handlers, exact matching on removal,
 * payload types, and what happens when handlers add, remove, clear or send while a dispatch is
 * running. Handlers write into one journal, so a single comparison proves both who ran and in
 * which order. The registrations are static and hold plain pointers to their targets, so the
 * fixture clears them around each test.
 */
#include "services/MessageCenter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy {
namespace {

// Records every call as "name:payload" into a shared journal.
struct Receiver {
    // Not owned: the journal must outlive the receiver. Several receivers share one, which is what
    // makes their relative order visible.
    std::vector<std::string>* journal;
    std::string name;
    void OnMessage(const ParamData& data) {
        // The dash stays when the payload holds neither an int nor a bool, as with a message sent
        // without data. Get returns null for a type that does not match, so at most one of the two
        // branches replaces it.
        std::string payload = "-";
        if (auto* i = data.Get<int>()) payload = std::to_string(*i);
        if (auto* b = data.Get<bool>()) payload = *b ? "true" : "false";
        journal->push_back(name + ":" + payload);
    }
    void OnOther(const ParamData&) { journal->push_back(name + ":other"); }
    void OnBare() { journal->push_back(name + ":bare"); }
};

class MessageCenterTest : public ::testing::Test {
  protected:
    // Handlers left over from another suite in the same process would otherwise run here too. The
    // clear in TearDown matters as well, because a_ and b_ die with the fixture while the static
    // table would still point at them.
    void SetUp() override { MessageCenter::ClearALLMessageListener(); }
    void TearDown() override { MessageCenter::ClearALLMessageListener(); }
    std::vector<std::string> journal_;
    Receiver a_{&journal_, "a"};
    Receiver b_{&journal_, "b"};
};

TEST_F(MessageCenterTest, HandlersRunInOrderAndDoubleRegistrationRunsTwice) {
    MessageCenter::AddMsgListener("Win", &a_, &Receiver::OnMessage);
    MessageCenter::AddMsgListener("Win", &b_, &Receiver::OnMessage);
    MessageCenter::AddMsgListener("Win", &a_, &Receiver::OnMessage);
    MessageCenter::SendMessage("Win");
    EXPECT_EQ(journal_, (std::vector<std::string>{"a:-", "b:-", "a:-"}));
    // One removal takes the last equal registration and leaves the other.
    MessageCenter::RemoveMsgListener("Win", &a_, &Receiver::OnMessage);
    journal_.clear();
    MessageCenter::SendMessage("Win");
    EXPECT_EQ(journal_, (std::vector<std::string>{"a:-", "b:-"}));
}

TEST_F(MessageCenterTest, RemovalMatchesTargetAndMethodExactly) {
    MessageCenter::AddMsgListener("Win", &a_, &Receiver::OnMessage);
    MessageCenter::AddMsgListener("Win", &a_, &Receiver::OnOther);
    MessageCenter::RemoveMsgListener("Win", &b_, &Receiver::OnMessage);   // other target
    MessageCenter::RemoveMsgListener("Win", &a_, &Receiver::OnBare);      // other method
    MessageCenter::RemoveMsgListener("Lose", &a_, &Receiver::OnMessage);  // no chain
    // Each of the three removals differs from the registrations in one respect (target, method or
    // name), so both handlers are still there.
    EXPECT_EQ(MessageCenter::MsgListenerCount("Win"), 2);
    EXPECT_FALSE(MessageCenter::HasMsgListeners("Lose"));
    MessageCenter::RemoveMsgListener("Win", &a_, &Receiver::OnMessage);
    MessageCenter::SendMessage("Win");
    EXPECT_EQ(journal_, (std::vector<std::string>{"a:other"}));
    // The last removal drops the chain itself.
    MessageCenter::RemoveMsgListener("Win", &a_, &Receiver::OnOther);
    EXPECT_FALSE(MessageCenter::HasMsgListeners("Win"));
}

TEST_F(MessageCenterTest, PayloadsArriveUnchangedAndUnknownNamesDoNothing) {
    MessageCenter::AddMsgListener("ChangeCanUseBooster", &a_, &Receiver::OnMessage);
    MessageCenter::AddMsgListener("MoveNextBubble", &b_, &Receiver::OnBare);
    // The payload type is kept: false is read back through Get<bool> and 7 through Get<int>.
    // OnBare takes no parameter, so the 3 sent to it is dropped and only the call is recorded.
    MessageCenter::SendMessage("ChangeCanUseBooster", ParamData(false));
    MessageCenter::SendMessage("ChangeCanUseBooster", 7);
    MessageCenter::SendMessage("MoveNextBubble", 3);
    MessageCenter::SendMessage("Nobody");
    MessageCenter::SendMessage("movenextbubble");  // names are case-sensitive
    EXPECT_EQ(journal_, (std::vector<std::string>{"a:false", "a:7", "b:bare"}));
}

TEST_F(MessageCenterTest, ClaimDayNamesReachOnlyTheirOwnDay) {
    std::vector<Receiver> days;
    // All seven receivers are pushed before any address is taken. A push_back that grows the
    // vector moves its elements, so registering inside this loop would leave earlier handlers with
    // dangling pointers.
    for (int d = 1; d <= 7; ++d) days.push_back(Receiver{&journal_, "day" + std::to_string(d)});
    for (int d = 1; d <= 7; ++d)
        MessageCenter::AddMsgListener("ClaimDay" + std::to_string(d), &days[d - 1],
                                      &Receiver::OnMessage);
    MessageCenter::SendMessage("ClaimDay3");
    // The bare prefix is part of all seven names and still reaches nobody, since names are
    // compared whole.
    MessageCenter::SendMessage("ClaimDay");
    EXPECT_EQ(journal_, (std::vector<std::string>{"day3:-"}));
}

// Removes itself on its first call; records every call.
struct SelfRemover {
    std::vector<std::string>* journal;
    void OnWin(const ParamData&) {
        journal->push_back("self");
        // Takes its own registration out while the dispatch that called it is still running; the
        // handlers behind it must still get their turn.
        MessageCenter::RemoveMsgListener("Win", this, &SelfRemover::OnWin);
    }
};

TEST_F(MessageCenterTest, ChangesDuringADispatchCountFromTheNextSend) {
    SelfRemover self{&journal_};
    MessageCenter::AddMsgListener("Win", &self, &SelfRemover::OnWin);
    MessageCenter::AddMsgListener("Win", &a_, &Receiver::OnMessage);
    // A handler added during the dispatch does not run in it.
    MessageCenter::AddMsgListener("Win", DelMessageDelivery::Anonymous([this](const ParamData&) {
                                      journal_.push_back("adder");
                                      // This handler stays registered and so adds b_ on every
                                      // send. The second send runs b_ once, from the first
                                      // addition; the one made during that send would count only
                                      // from a third.
                                      MessageCenter::AddMsgListener("Win", &b_,
                                                                    &Receiver::OnMessage);
                                  }));
    MessageCenter::SendMessage("Win");
    EXPECT_EQ(journal_, (std::vector<std::string>{"self", "a:-", "adder"}));
    journal_.clear();
    MessageCenter::SendMessage("Win");
    EXPECT_EQ(journal_, (std::vector<std::string>{"a:-", "adder", "b:-"}));
}

TEST_F(MessageCenterTest, NestedSendsAreDeliveredAtOnce) {
    MessageCenter::AddMsgListener("Outer", DelMessageDelivery::Anonymous([this](const ParamData&) {
                                      journal_.push_back("outer-start");
                                      // The inner handler finishes before SendMessage returns, so
                                      // its entry lands between the two outer ones; a queued
                                      // delivery would put it after outer-end.
                                      MessageCenter::SendMessage("Inner", 1);
                                      journal_.push_back("outer-end");
                                  }));
    MessageCenter::AddMsgListener("Inner", &a_, &Receiver::OnMessage);
    MessageCenter::SendMessage("Outer");
    EXPECT_EQ(journal_, (std::vector<std::string>{"outer-start", "a:1", "outer-end"}));
}

TEST_F(MessageCenterTest, ClearAllSilencesEveryEarlierHandler) {
    MessageCenter::AddMsgListener("Win", &a_, &Receiver::OnMessage);
    MessageCenter::AddMsgListener("ResetTxt", &b_, &Receiver::OnMessage);
    // Even a clear from inside a dispatch lets that dispatch finish but stops later sends.
    MessageCenter::AddMsgListener("Win", DelMessageDelivery::Anonymous([](const ParamData&) {
                                      MessageCenter::ClearALLMessageListener();
                                  }));
    // Registered behind the clearing handler on purpose: its entry in the journal shows that the
    // running dispatch goes on past the clear.
    MessageCenter::AddMsgListener("Win", &b_, &Receiver::OnMessage);
    MessageCenter::SendMessage("Win");
    EXPECT_EQ(journal_, (std::vector<std::string>{"a:-", "b:-"}));
    journal_.clear();
    MessageCenter::SendMessage("Win");
    MessageCenter::SendMessage("ResetTxt");
    EXPECT_TRUE(journal_.empty());
    // Clearing does not disable the centre: a name registered again afterwards is delivered as
    // before.
    MessageCenter::AddMsgListener("Win", &a_, &Receiver::OnMessage);
    MessageCenter::SendMessage("Win");
    EXPECT_EQ(journal_, (std::vector<std::string>{"a:-"}));
}

// A component that listens until it is destroyed without unregistering.
class ListeningComponent : public Component {
  public:
    int calls = 0;
    void OnWin(const ParamData&) { ++calls; }
};

TEST_F(MessageCenterTest, AHandlerOfADestroyedComponentIsSkipped) {
    test::GameHarness harness;
    GameObject* object = GameObject::Create("Listener");
    auto* listener = object->AddComponent<ListeningComponent>();
    MessageCenter::AddMsgListener("Win", listener, &ListeningComponent::OnWin);
    MessageCenter::AddMsgListener("Win", &a_, &Receiver::OnMessage);
    MessageCenter::SendMessage("Win");
    // Read before the object is destroyed, because the listener pointer must not be used after
    // that.
    EXPECT_EQ(listener->calls, 1);
    GameObject::Destroy(object);
    // Gives the destruction a frame to take effect before the next send. The second "a:-" then
    // shows that skipping the dead handler does not stop the ones behind it.
    harness.Frames(1);
    MessageCenter::SendMessage("Win");  // would call freed memory if it were not skipped
    EXPECT_EQ(journal_, (std::vector<std::string>{"a:-", "a:-"}));
}

}  // namespace
}  // namespace qy
