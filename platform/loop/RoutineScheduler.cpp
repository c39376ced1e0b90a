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

// Routine frames by size class (kFrameGrain bytes each step); larger frames go to the heap.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 32;

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer every frame is its own allocation, so a frame used after it
// was freed is still caught.
constexpr bool kRecycleFrames = false;
#else
constexpr bool kRecycleFrames = true;
#endif

// Routines run on the main thread only. The store is never destroyed: frames may still be
// freed by objects that outlive the end of main.
struct FrameStore {
    std::vector<void*> free[kFrameClasses];
};

FrameStore& Frames() {
    static FrameStore* store = new FrameStore;
    return *store;
}

std::size_t FrameClass(std::size_t size) {
    return (size + kFrameGrain - 1) / kFrameGrain;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (!kRecycleFrames || c >= kFrameClasses) return ::operator new(size);
    auto& list = Frames().free[c];
    if (list.empty()) return ::operator new(c* kFrameGrain);
    void* p = list.back();
    list.pop_back();
    return p;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = FrameClass(size);
    if (!kRecycleFrames || c >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    try {
        Frames().free[c].push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}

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
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if (RoutineEntry& e = slots_[*it]; e.handle) e.handle.destroy();
}

RoutineEntry& RoutineScheduler::Add(Routine::Handle handle, Component* owner,
                                    std::uint64_t parent) {
    std::uint32_t slot = 0;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    RoutineEntry& entry = slots_[slot];
    entry.id = (nextId_++ << 32) | slot;
    entry.handle = handle;
    entry.owner = owner;
    entry.parent = parent;
    entry.child = 0;
    entry.stopped = false;
    entry.running = false;
    entry.suspendedInFrame = 0;
    handle.promise().entry = &entry;
    if (owner) ++owner->routinesHeld_;
    order_.push_back(slot);
    return entry;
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
    anyStopped_ = true;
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
    anyStopped_ = true;
    if (entry.child)
        if (RoutineEntry* child = FindEntry(entry.child)) StopTree(*child);
}

void RoutineScheduler::Stop(Coroutine handle) {
    if (RoutineEntry* e = FindEntry(handle.id)) StopTree(*e);
    Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (owner.routinesHeld_ == 0) return;
    for (std::uint32_t slot : order_)
        if (RoutineEntry& e = slots_[slot]; e.owner.address() == &owner) StopTree(e);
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
    // Each routine is looked up by the id it had as the phase began: one started meanwhile
    // (maybe in a slot freed meanwhile) waits for the next phase.
    std::vector<std::uint64_t> ids = SnapshotIds();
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
    RecycleIds(std::move(ids));
    Sweep();
}

void RoutineScheduler::RunEndOfFramePhase() {
    std::vector<std::uint64_t> ids = SnapshotIds();
    for (std::uint64_t id : ids) {
        RoutineEntry* e = FindEntry(id);
        if (!e || e->stopped || e->running) continue;
        if (!e->owner) {
            StopTree(*e);
            continue;
        }
        if (Due(*e, 0.0, true)) Resume(*e);
    }
    RecycleIds(std::move(ids));
    Sweep();
}

// The list's buffer is kept from phase to phase (a phase run inside another gets its own).
std::vector<std::uint64_t> RoutineScheduler::SnapshotIds() {
    std::vector<std::uint64_t> ids;
    ids.swap(spareIds_);
    ids.clear();
    for (std::uint32_t slot : order_) ids.push_back(slots_[slot].id);
    return ids;
}

void RoutineScheduler::RecycleIds(std::vector<std::uint64_t> ids) {
    if (ids.capacity() > spareIds_.capacity()) spareIds_ = std::move(ids);
}

// A stopped routine's frame can go once neither it nor a routine it waits for is running:
// a running child may still be using its parent's locals until it suspends.
bool RoutineScheduler::CanFree(const RoutineEntry& entry) {
    if (!entry.stopped) return false;
    for (const RoutineEntry* e = &entry; e; e = e->child ? FindEntry(e->child) : nullptr)
        if (e->running) return false;
    return true;
}

void RoutineScheduler::Sweep() {
    if (batchDepth_ > 0 || !anyStopped_) return;
    anyStopped_ = false;
    // Destroying a frame runs destructors of its locals, which may stop other routines;
    // take the dead entries out first so the list is consistent while that happens.
    std::vector<Routine::Handle> doomed;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const std::uint32_t slot = order_[i];
        RoutineEntry& e = slots_[slot];
        if (!CanFree(e)) {
            if (e.stopped) anyStopped_ = true;  // held by a running child: next sweep
            order_[kept++] = slot;
            continue;
        }
        doomed.push_back(e.handle);
        if (Component* owner = e.owner.get()) --owner->routinesHeld_;
        e = RoutineEntry{};
        free_.push_back(slot);
    }
    order_.resize(kept);
    // Newest first: a child's locals may refer to its parent's, so children unwind first.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        if (*it) it->destroy();
}

}  // namespace qy
