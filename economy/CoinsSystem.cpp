/*
 * Reads and changes the stored coin balance and tells listeners about each gain or spend. BuyCoins
 * and SpendCoins both start from Balance, which creates the stored value if needed, clamp the
 * result between 0 and the int maximum, and pass it to Store, which writes first and notifies
 * after.
 */
#include "economy/CoinsSystem.hpp"

#include <algorithm>
#include <limits>

#include "economy/StoredCount.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"

namespace qy {

CoinsSystem& CoinsSystem::Shared() {
    static CoinsSystem coins;
    return coins;
}

const GameConfiguration& CoinsSystem::GameConfig() const {
    return config_ ? *config_ : GameConfiguration::Current();
}

void CoinsSystem::EnsureCreated() {
    if (!PlayerPrefs::HasKey(PrefKeys::NumCoins.Name))
        PlayerPrefs::SetInt(PrefKeys::NumCoins.Name, GameConfig().InitialCoins);
}

int CoinsSystem::Balance() {
    EnsureCreated();
    return std::max(ReadStoredCount(PrefKeys::NumCoins.Name, GameConfig().InitialCoins), 0);
}

void CoinsSystem::BuyCoins(int amount) {
    long long sum = static_cast<long long>(Balance()) + amount;
    sum = std::clamp<long long>(sum, 0, std::numeric_limits<int>::max());
    Store(static_cast<int>(sum));
}

void CoinsSystem::SpendCoins(int amount) {
    long long left = static_cast<long long>(Balance()) - amount;
    // Spending 50 from a balance of 30 gives -20, which is stored as 0; the caller is not told of
    // the shortfall.
    left = std::clamp<long long>(left, 0, std::numeric_limits<int>::max());
    Store(static_cast<int>(left));
}

int CoinsSystem::Subscribe(Listener listener) {
    int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void CoinsSystem::Unsubscribe(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void CoinsSystem::Store(int balance) {
    PlayerPrefs::SetInt(PrefKeys::NumCoins.Name, balance);
    // A listener may unsubscribe (its widget closing) while the list is being walked.
    std::vector<Entry> listeners = listeners_;
    // Walks the copy but checks the live list each time: if listener 1 removes listener 2, 2 is
    // skipped, and one added during the walk waits for the next change.
    for (const Entry& e : listeners) {
        bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                      [&](const Entry& l) { return l.id == e.id; });
        if (stillThere) e.fn(balance);
    }
}

}  // namespace qy
