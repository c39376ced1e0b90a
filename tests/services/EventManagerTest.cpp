#include "services/EventManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/goals/BubblesCollectedEvent.hpp"
#include "level/goals/CollectablesCollectedEvent.hpp"
#include "level/goals/LeavesCollectedEvent.hpp"
#include "services/IEventListener.hpp"

namespace qy {
namespace {

// Listens to all three collection events, like the per-attempt game state.
class AllListener : public IEventListener<BubblesCollectedEvent>,
                    public IEventListener<CollectablesCollectedEvent>,
                    public IEventListener<LeavesCollectedEvent> {
  public:
    AllListener(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void HandleEvent(BubblesCollectedEvent e) override {
        journal_.push_back(name_ + " bubbles " + std::string(EnumName(e.Type)) + " " +
                           std::to_string(e.Amount));
    }
    void HandleEvent(CollectablesCollectedEvent e) override {
        journal_.push_back(name_ + " fish " + std::to_string(e.Amount));
    }
    void HandleEvent(LeavesCollectedEvent e) override {
        journal_.push_back(name_ + " leaves " + std::to_string(e.Amount));
    }
    void RegisterAll() {
        EventManager::RegisterListener<BubblesCollectedEvent>(this);
        EventManager::RegisterListener<CollectablesCollectedEvent>(this);
        EventManager::RegisterListener<LeavesCollectedEvent>(this);
    }

  private:
    std::vector<std::string>& journal_;
    std::string name_;
};

TEST(EventManagerTest, ListenersGetTheirTypeInRegistrationOrder) {
    std::vector<std::string> journal;
    AllListener first(journal, "first");
    AllListener second(journal, "second");
    first.RegisterAll();
    EventManager::RegisterListener<LeavesCollectedEvent>(&second);
    EventManager::RaiseEvent(LeavesCollectedEvent{2});
    EventManager::RaiseEvent(BubblesCollectedEvent{ColorBubbleType::Red, 3});
    EventManager::RaiseEvent(CollectablesCollectedEvent{CollectableBubbleType::Fish, 1});
    EXPECT_EQ(journal, (std::vector<std::string>{"first leaves 2", "second leaves 2",
                                                 "first bubbles Red 3", "first fish 1"}));
    journal.clear();
    EventManager::UnregisterListener<LeavesCollectedEvent>(&first);
    EventManager::RaiseEvent(LeavesCollectedEvent{4});
    EXPECT_EQ(journal, (std::vector<std::string>{"second leaves 4"}));
}

TEST(EventManagerTest, UnregisterRemovesOnlyTheFirstRegistration) {
    std::vector<std::string> journal;
    AllListener twice(journal, "twice");
    EventManager::RegisterListener<LeavesCollectedEvent>(&twice);
    EventManager::RegisterListener<LeavesCollectedEvent>(&twice);
    EventManager::UnregisterListener<LeavesCollectedEvent>(&twice);
    EventManager::RaiseEvent(LeavesCollectedEvent{1});
    EXPECT_EQ(journal, (std::vector<std::string>{"twice leaves 1"}));
}

TEST(EventManagerTest, ADestroyedListenerLeavesTheTable) {
    std::vector<std::string> journal;
    int before = EventManager::ListenerCount<BubblesCollectedEvent>();
    {
        auto gone = std::make_unique<AllListener>(journal, "gone");
        gone->RegisterAll();
        EXPECT_EQ(EventManager::ListenerCount<BubblesCollectedEvent>(), before + 1);
    }
    EXPECT_EQ(EventManager::ListenerCount<BubblesCollectedEvent>(), before);
    EventManager::RaiseEvent(BubblesCollectedEvent{ColorBubbleType::Blue, 1});
    EXPECT_TRUE(journal.empty());
}

// A listener that, when it gets an event, runs whatever the test gave it.
class ActingListener : public IEventListener<LeavesCollectedEvent> {
  public:
    ActingListener(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    std::function<void()> act;
    void HandleEvent(LeavesCollectedEvent e) override {
        journal_.push_back(name_ + " " + std::to_string(e.Amount));
        if (act) act();
    }

  private:
    std::vector<std::string>& journal_;
    std::string name_;
};

// The list is walked in place: a listener taken out by an earlier one (unregistered or
// destroyed) is skipped, one that leaves during its own call lets the rest run, and one added
// meanwhile hears only the next event. Holes are closed once the outermost dispatch ends,
// also when a nested event of the same type was raised from inside.
TEST(EventManagerTest, ListenersAddedOrRemovedDuringADispatch) {
    std::vector<std::string> journal;
    const int before = EventManager::ListenerCount<LeavesCollectedEvent>();
    auto first = std::make_unique<ActingListener>(journal, "first");
    auto second = std::make_unique<ActingListener>(journal, "second");
    auto third = std::make_unique<ActingListener>(journal, "third");
    auto late = std::make_unique<ActingListener>(journal, "late");
    auto fourth = std::make_unique<ActingListener>(journal, "fourth");
    for (auto* l : {first.get(), second.get(), third.get(), fourth.get()})
        EventManager::RegisterListener<LeavesCollectedEvent>(l);
    first->act = [&] {
        EventManager::UnregisterListener<LeavesCollectedEvent>(first.get());
        EventManager::UnregisterListener<LeavesCollectedEvent>(second.get());
        EventManager::RegisterListener<LeavesCollectedEvent>(late.get());
        EventManager::RaiseEvent(LeavesCollectedEvent{9});
    };
    third->act = [&] { fourth.reset(); };
    EventManager::RaiseEvent(LeavesCollectedEvent{1});
    // The nested event reaches third (which destroys fourth) and late; the outer one goes on
    // with third only.
    EXPECT_EQ(journal, (std::vector<std::string>{"first 1", "third 9", "late 9", "third 1"}));
    EXPECT_EQ(EventManager::ListenerCount<LeavesCollectedEvent>(), before + 2);

    journal.clear();
    third->act = nullptr;
    EventManager::RaiseEvent(LeavesCollectedEvent{2});
    EXPECT_EQ(journal, (std::vector<std::string>{"third 2", "late 2"}));
}

}  // namespace
}  // namespace qy
