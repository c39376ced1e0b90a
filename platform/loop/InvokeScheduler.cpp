/*
 * Keeps a flat list of delayed calls and makes those whose time has come. Adding appends an entry
 * and cancelling only marks it, so both can happen from inside a call while Run is working. Run
 * alone erases entries, once its calls are made.
 */
#include "platform/loop/InvokeScheduler.hpp"

#include <algorithm>

#include "platform/core/Component.hpp"
#include "platform/loop/Engine.hpp"

namespace qy {

// The due time is on the same clock as Run's now; a repeatRate of zero or less means a single
// call.
void InvokeScheduler::Add(Component& owner, std::string_view name, double due, float repeatRate,
                          std::function<void()> fn) {
    entries_.push_back(Entry{&owner, &owner, std::string(name), due, repeatRate, nextOrder_++,
                             std::move(fn), false});
}

void InvokeScheduler::Cancel(const Component& owner, std::string_view name) {
    for (auto& e : entries_)
        if (e.ownerAddress == &owner && e.name == name) e.cancelled = true;
}

void InvokeScheduler::CancelAll(const Component& owner) {
    for (auto& e : entries_)
        if (e.ownerAddress == &owner) e.cancelled = true;
}

bool InvokeScheduler::IsPending(const Component& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        // An entry whose owner is gone stays listed until Run erases it, so a matching address
        // alone is not enough.
        return !e.cancelled && e.ownerAddress == &owner && e.name == name && e.owner;
    });
}

bool InvokeScheduler::IsPending(const Component& owner) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.ownerAddress == &owner && e.owner;
    });
}

void InvokeScheduler::Run(double now) {
    // Calls made by a call (or by its repeat) wait for the next frame.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].cancelled && entries_[i].due <= now + Engine::kTimeEpsilon)
            due.push_back(i);
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        const Entry& x = entries_[a];
        const Entry& y = entries_[b];
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    // A call may grow or shrink entries_, so entries are found again by order number, not index.
    std::vector<std::uint64_t> orders;
    for (std::size_t i : due) orders.push_back(entries_[i].order);
    for (std::uint64_t order : orders) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.order == order; });
        if (it == entries_.end() || it->cancelled) continue;
        if (!it->owner) {
            it->cancelled = true;
            continue;
        }
        // Copied because an Add inside the call may reallocate entries_ and move the stored
        // function.
        std::function<void()> fn = it->fn;
        if (it->repeatRate > 0.0f) {
            // Steps from the old due time, so lateness does not accumulate: due 1.0 at rate 0.5,
            // run at 1.7, calls once and becomes 1.5, due again next Run.
            it->due += it->repeatRate;
        } else {
            it->cancelled = true;
        }
        if (fn) fn();
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.cancelled || !e.owner; }),
                   entries_.end());
}

}  // namespace qy
