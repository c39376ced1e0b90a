#include "platform/loop/RoutineScheduler.hpp"

#include <algorithm>
#include <utility>

#include "platform/core/Component.hpp"
#include "platform/loop/Engine.hpp"

namespace qy {
namespace {

long CurrentFrame() {
    return Engine::HasCurrent() ? Engine::Current().clock().frameCount : 0;
}

}  // namespace

bool Routine::promise_type::ChildAwaiter::await_suspend(
    std::coroutine_handle<promise_type> parent) {
    RoutineEntry* entry = parent.promise().entry;
    if (!entry) {
        child.destroy();
        child = {};
        return false;
    }
    return Engine::Current().routines().StartChild(std::exchange(child, {}), *entry);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait.kind = RoutineWait::Kind::Seconds;
    h.promise().wait.until = Engine::Current().clock().time + static_cast<double>(seconds);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if ((*it)->handle) (*it)->handle.destroy();
}

RoutineEntry& RoutineScheduler::Add(Routine::Handle handle, Component* owner,
                                    std::uint64_t parent) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId_++;
    entry->handle = handle;
    entry->owner = owner;
    entry->parent = parent;
    handle.promise().entry = entry.get();
    index_[entry->id] = entry.get();
    byOwner_[owner].push_back(entry->id);
    entries_.push_back(std::move(entry));
    return *entries_.back();
}

RoutineEntry* RoutineScheduler::FindEntry(std::uint64_t id) {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : it->second;
}

Coroutine RoutineScheduler::Start(Routine routine, Component& owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    RoutineEntry& entry = Add(handle, &owner, 0);
    std::uint64_t id = entry.id;
    Resume(entry);
    RoutineEntry* after = FindEntry(id);
    return after && !after->stopped ? Coroutine{id} : Coroutine{};
}

bool RoutineScheduler::StartChild(Routine::Handle child, RoutineEntry& parent) {
    if (!child) return false;
    std::uint64_t parentId = parent.id;
    RoutineEntry& entry = Add(child, parent.owner.get(), parentId);
    std::uint64_t id = entry.id;
    parent.child = id;
    parent.handle.promise().wait.kind = RoutineWait::Kind::Child;
    parent.handle.promise().wait.child = id;
    Resume(entry);
    RoutineEntry* after = FindEntry(id);
    // A child that stopped its own parent leaves it suspended, to be swept with the tree.
    if ((after && !after->stopped) || parent.stopped) return true;
    parent.child = 0;
    parent.handle.promise().wait.kind = RoutineWait::Kind::None;
    return false;
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
    std::uint64_t id = entry.id;
    entry.handle.promise().wait = {};
    entry.running = true;
    entry.handle.resume();
    RoutineEntry* e = FindEntry(id);
    if (!e) return;
    e->running = false;
    e->suspendedInFrame = CurrentFrame();
    if (e->handle.done()) Finish(*e);
}

void RoutineScheduler::Finish(RoutineEntry& entry) {
    entry.stopped = true;
    std::uint64_t parentId = entry.parent;
    if (parentId == 0) return;
    RoutineEntry* parent = FindEntry(parentId);
    if (parent && !parent->stopped && parent->child == entry.id) {
        parent->child = 0;
        // The parent goes on in the same phase as its child ended.
        if (!parent->running) Resume(*parent);
    }
}

void RoutineScheduler::StopTree(RoutineEntry& entry) {
    entry.stopped = true;
    if (entry.child)
        if (RoutineEntry* child = FindEntry(entry.child)) StopTree(*child);
}

void RoutineScheduler::Stop(Coroutine handle) {
    if (RoutineEntry* e = FindEntry(handle.id)) StopTree(*e);
    Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    auto it = byOwner_.find(&owner);
    if (it == byOwner_.end()) return;
    for (std::uint64_t id : it->second)
        if (RoutineEntry* e = FindEntry(id)) StopTree(*e);
    Sweep();
}

bool RoutineScheduler::Due(const RoutineEntry& entry, double now, bool endOfFrame) const {
    const RoutineWait& w = entry.handle.promise().wait;
    using K = RoutineWait::Kind;
    if (endOfFrame) return w.kind == K::EndOfFrame;
    switch (w.kind) {
        case K::Seconds:
            return now >= w.until - Engine::kTimeEpsilon;
        case K::NextFrame:
            return entry.suspendedInFrame < CurrentFrame();
        case K::Condition:
            return !w.ready || w.ready();
        case K::None:
            return entry.suspendedInFrame < CurrentFrame();
        default:
            return false;
    }
}

void RoutineScheduler::RunFramePhase(double now) {
    ++frame_;
    std::vector<std::uint64_t> ids;
    ids.reserve(entries_.size());
    for (auto& e : entries_) ids.push_back(e->id);
    for (std::uint64_t id : ids) {
        RoutineEntry* e = FindEntry(id);
        if (!e || e->stopped || e->running) continue;
        Component* owner = e->owner.get();
        if (!owner) {
            StopTree(*e);
            continue;
        }
        if (!owner->gameObject().activeInHierarchy()) continue;
        if (Due(*e, now, false)) Resume(*e);
    }
    Sweep();
}

void RoutineScheduler::RunEndOfFramePhase() {
    std::vector<std::uint64_t> ids;
    for (auto& e : entries_) ids.push_back(e->id);
    for (std::uint64_t id : ids) {
        RoutineEntry* e = FindEntry(id);
        if (!e || e->stopped || e->running) continue;
        if (!e->owner) {
            StopTree(*e);
            continue;
        }
        if (Due(*e, 0.0, true)) Resume(*e);
    }
    Sweep();
}

// A stopped routine's frame can go once neither it nor a routine it waits for is running:
// a running child may still be using its parent's locals until it suspends.
void RoutineScheduler::ForgetOwner(const RoutineEntry& entry) {
    auto it = byOwner_.find(entry.owner.address());
    if (it == byOwner_.end()) return;
    auto& ids = it->second;
    ids.erase(std::remove(ids.begin(), ids.end(), entry.id), ids.end());
    if (ids.empty()) byOwner_.erase(it);
}

bool RoutineScheduler::CanFree(const RoutineEntry& entry) {
    if (!entry.stopped) return false;
    for (const RoutineEntry* e = &entry; e; e = e->child ? FindEntry(e->child) : nullptr)
        if (e->running) return false;
    return true;
}

void RoutineScheduler::Sweep() {
    if (batchDepth_ > 0) return;
    auto dead = [this](const std::unique_ptr<RoutineEntry>& e) { return CanFree(*e); };
    // Destroying a frame runs destructors of its locals, which may stop other routines;
    // take the dead entries out first so the list is consistent while that happens.
    std::vector<std::unique_ptr<RoutineEntry>> doomed;
    for (auto& e : entries_) {
        if (dead(e)) {
            index_.erase(e->id);
            ForgetOwner(*e);
            doomed.push_back(std::move(e));
        }
    }
    entries_.erase(std::remove(entries_.begin(), entries_.end(), nullptr), entries_.end());
    // Newest first: a child's locals may refer to its parent's, so children unwind first.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        if ((*it)->handle) (*it)->handle.destroy();
}

}  // namespace qy
