/*
 * Hands out clips at once and makes their samples either on the calling thread or on one shared
 * worker. Bake pushes a job on one of two queues and starts the thread if none is running; Run
 * takes jobs off, fills their clips and signals when nothing is left. The queues, flags and
 * counter are guarded by one mutex, which is released while samples are being made. Stop empties
 * the queues, joins the thread and fills the dropped clips with silence, after which
 * SetBackground(true) can start afresh.
 */
#include "platform/audio/ClipBaker.hpp"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace qy {
namespace {

struct Job {
    std::shared_ptr<AudioClip> clip;
    std::function<void()> run;  // makes the samples and fills the clip
};

// The worker and its queues. Kept for the whole run (never destroyed: Stop joins the thread,
// and a worker still running while statics are torn down would be worse than a small leak).
struct Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> first;
    std::deque<Job> last;
    // Jobs taken off a queue but not finished; without it WaitIdle and pending would miss the clip
    // being made.
    int busy = 0;
    bool background = false;
    bool silent = false;
    bool stopping = false;
    bool held = false;
    std::thread thread;

    static Worker& Get() {
        static Worker* worker = new Worker;
        return *worker;
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            // The stop flag is tested ahead of the hold, so a held worker can still be ended.
            wake.wait(lock,
                      [&] { return stopping || (!held && (!first.empty() || !last.empty())); });
            if (stopping) break;
            // The choice is made anew for each job, so a clip in the first queue waits at most for
            // the one already being made.
            std::deque<Job>& queue = first.empty() ? last : first;
            Job job = std::move(queue.front());
            queue.pop_front();
            ++busy;
            lock.unlock();
            job.run();
            // Lets go of the clip and whatever the make function captured while the mutex is still
            // free, so their destructors do not run under it.
            job = {};
            lock.lock();
            --busy;
            if (first.empty() && last.empty() && busy == 0) idle.notify_all();
        }
    }
};

}  // namespace

ClipRef ClipBaker::Bake(std::string name, int sampleRate, int channels, Make make, bool last) {
    auto clip = std::make_shared<AudioClip>(std::move(name), sampleRate, channels);
    Worker& w = Worker::Get();
    {
        std::lock_guard lock(w.mutex);
        // Tested before the background mode, so silence wins in both modes and make is never
        // called.
        if (w.silent) {
            clip->Fill({});
            return clip;
        }
        if (w.background && !w.stopping) {
            auto run = [clip, make = std::move(make)] {
                clip->Fill(make ? make() : std::vector<float>{});
            };
            (last ? w.last : w.first).push_back(Job{clip, std::move(run)});
            // The thread starts with the first queued job. A joined thread is no longer joinable,
            // so the first job after a Stop starts a new one.
            if (!w.thread.joinable()) w.thread = std::thread([&w] { w.Run(); });
            w.wake.notify_one();
            return clip;
        }
    }
    // Reached without the mutex, so a slow make does not block other callers.
    clip->Fill(make ? make() : std::vector<float>{});
    return clip;
}

void ClipBaker::SetBackground(bool on) {
    Worker& w = Worker::Get();
    if (!on) {
        // Must come before Stop, which would drop the queued jobs instead of making them.
        WaitIdle();
        Stop();
    }
    std::lock_guard lock(w.mutex);
    w.background = on;
    if (on) w.stopping = false;
}

void ClipBaker::SetSilent(bool on) {
    Worker& w = Worker::Get();
    std::lock_guard lock(w.mutex);
    w.silent = on;
}

bool ClipBaker::silent() {
    Worker& w = Worker::Get();
    std::lock_guard lock(w.mutex);
    return w.silent;
}

void ClipBaker::Hold() {
    Worker& w = Worker::Get();
    std::lock_guard lock(w.mutex);
    w.held = true;
}

void ClipBaker::Release() {
    Worker& w = Worker::Get();
    std::lock_guard lock(w.mutex);
    if (!w.held) return;
    w.held = false;
    w.wake.notify_all();
}

bool ClipBaker::background() {
    Worker& w = Worker::Get();
    std::lock_guard lock(w.mutex);
    return w.background;
}

void ClipBaker::WaitIdle() {
    // Release locks the same non-recursive mutex, so it has to run before the lock below is taken.
    Release();
    Worker& w = Worker::Get();
    std::unique_lock lock(w.mutex);
    // Jobs are queued and the thread started under one lock, so no thread means nothing to wait
    // for.
    if (!w.thread.joinable()) return;
    w.idle.wait(lock, [&] { return w.first.empty() && w.last.empty() && w.busy == 0; });
}

int ClipBaker::pending() {
    Worker& w = Worker::Get();
    std::lock_guard lock(w.mutex);
    return static_cast<int>(w.first.size() + w.last.size()) + w.busy;
}

void ClipBaker::Stop() {
    Worker& w = Worker::Get();
    std::deque<Job> dropped;
    {
        std::lock_guard lock(w.mutex);
        w.stopping = true;
        w.background = false;
        w.held = false;
        dropped.swap(w.first);
        for (Job& j : w.last) dropped.push_back(std::move(j));
        w.last.clear();
        w.wake.notify_all();
    }
    // Joined with the mutex free, because the worker needs it to finish its job and see the flag.
    if (w.thread.joinable()) w.thread.join();
    // Anyone waiting on these hears silence rather than waiting for ever.
    for (Job& j : dropped) j.clip->Fill({});
    std::lock_guard lock(w.mutex);
    w.stopping = false;
    w.idle.notify_all();
}

}  // namespace qy
