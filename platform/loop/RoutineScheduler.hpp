#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/loop/Routine.hpp"

namespace qy {

class Component;

struct RoutineEntry {
    std::uint64_t id = 0;  // zero while the slot is free
    Routine::Handle handle;
    Ref<Component> owner;
    std::uint64_t parent = 0;  // the routine waiting for this one, if any
    std::uint64_t child = 0;   // the routine this one waits for, if any
    bool stopped = false;
    bool running = false;
    long suspendedInFrame = 0;  // the engine frame of its last wait, for NextFrame
};

// Runs routines: resumes each when its wait is over, in the phase the wait belongs to,
// and destroys coroutine frames of routines that finished or were stopped.
//
// Entries live in slots that are reused (a free list), so starting a routine allocates
// nothing once the game has run a while; a handle's id carries its slot, and a start serial
// that tells a reused slot from the routine it held before. Routines are resumed in the
// order they were started.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine up to its first wait; returns its handle (zero if it already ended).
    Coroutine Start(Routine routine, Component& owner);
    // Starts a routine that a running routine waits for; false when it ended at once.
    bool StartChild(Routine::Handle child, RoutineEntry& parent);
    void Stop(Coroutine handle);
    void StopAll(const Component& owner);

    // Resumes routines waiting for seconds, the next frame or a condition.
    void RunFramePhase(double now);
    // Resumes routines waiting for the end of the frame.
    void RunEndOfFramePhase();
    std::size_t count() const { return order_.size(); }

    // While a batch is open, stopped frames are freed once at its end (a tree being
    // destroyed stops the routines of many components).
    void BeginBatch() { ++batchDepth_; }
    void EndBatch() {
        if (--batchDepth_ == 0) Sweep();
    }

  private:
    RoutineEntry* FindEntry(std::uint64_t id) {
        const std::size_t slot = static_cast<std::uint32_t>(id);
        if (id == 0 || slot >= slots_.size()) return nullptr;
        RoutineEntry& e = slots_[slot];
        return e.id == id ? &e : nullptr;
    }
    RoutineEntry& Add(Routine::Handle handle, Component* owner, std::uint64_t parent);
    void Resume(RoutineEntry& entry);
    void Finish(RoutineEntry& entry);
    void StopTree(RoutineEntry& entry);
    void Sweep();
    std::vector<std::uint64_t> SnapshotIds();
    void RecycleIds(std::vector<std::uint64_t> ids);
    bool Due(const RoutineEntry& entry, double now, bool endOfFrame) const;
    bool CanFree(const RoutineEntry& entry);

    std::deque<RoutineEntry> slots_;  // a deque: entries keep their address as it grows
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> order_;  // live slots, oldest start first
    std::vector<std::uint64_t> spareIds_;
    bool anyStopped_ = false;
    int batchDepth_ = 0;
    std::uint64_t nextId_ = 1;
    long frame_ = 0;
};

}  // namespace qy
