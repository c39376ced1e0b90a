#include "platform/audio/ClipBaker.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioMixer.hpp"

namespace qy {
namespace {

// Holds the worker inside a make function until the test opens it, so what the game sees
// while a sound is still being made does not depend on timing.
class Gate {
  public:
    void Wait() {
        std::unique_lock lock(mutex_);
        entered_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
    }
    void WaitEntered() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return entered_; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool open_ = false;
};

class ClipBakerTest : public ::testing::Test {
  protected:
    void SetUp() override { ClipBaker::SetBackground(true); }
    void TearDown() override { ClipBaker::SetBackground(false); }
};

TEST(ClipBakerSync, WithoutTheBackgroundTheClipIsReadyAtOnce) {
    ASSERT_FALSE(ClipBaker::background());
    ClipRef clip = ClipBaker::Bake("dc", 100, 1, [] { return std::vector<float>(50, 0.5f); });
    ASSERT_TRUE(clip->ready());
    EXPECT_EQ(clip->frames(), 50u);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->name(), "dc");
}

TEST(ClipBakerSync, SilentClipsAreReadyAndEmptyAndNothingIsMade) {
    ClipBaker::SetSilent(true);
    bool made = false;
    ClipRef quiet = ClipBaker::Bake("pop", 100, 2, [&] {
        made = true;
        return std::vector<float>(50, 0.5f);
    });
    ClipBaker::SetSilent(false);
    EXPECT_FALSE(made);
    ASSERT_TRUE(quiet->ready());
    EXPECT_EQ(quiet->frames(), 0u);
    EXPECT_EQ(quiet->name(), "pop");
    EXPECT_EQ(quiet->channels(), 2);
    // Off again, clips sound as before; a silent one stays silent.
    ClipRef loud = ClipBaker::Bake("pop", 100, 1, [] { return std::vector<float>(50, 0.5f); });
    EXPECT_EQ(loud->frames(), 50u);
    EXPECT_EQ(quiet->frames(), 0u);
}

TEST_F(ClipBakerTest, APendingClipHasNoFramesThenAllOfThem) {
    Gate gate;
    ClipRef clip = ClipBaker::Bake("slow", 100, 2, [&] {
        gate.Wait();
        return std::vector<float>(41, 0.25f);  // an odd count: the half frame goes
    });
    gate.WaitEntered();
    EXPECT_FALSE(clip->ready());
    EXPECT_EQ(clip->frames(), 0u);
    EXPECT_TRUE(clip->samples().empty());
    EXPECT_EQ(clip->length(), 0.0f);
    EXPECT_EQ(clip->channels(), 2);
    gate.Open();
    ClipBaker::WaitIdle();
    ASSERT_TRUE(clip->ready());
    EXPECT_EQ(clip->frames(), 20u);
    EXPECT_EQ(clip->samples().size(), 40u);
}

TEST_F(ClipBakerTest, ClipsMarkedLastAreMadeAfterAllOthers) {
    Gate gate;
    std::mutex m;
    std::vector<std::string> order;
    auto record = [&](std::string name) {
        return [&, name] {
            if (name == "first") gate.Wait();
            std::lock_guard lock(m);
            order.push_back(name);
            return std::vector<float>(4, 0.0f);
        };
    };
    ClipBaker::Bake("first", 100, 1, record("first"));
    gate.WaitEntered();
    // Asked for while the worker is busy: the music before two effects, yet made after them.
    ClipBaker::Bake("music", 100, 2, record("music"), true);
    ClipBaker::Bake("pop", 100, 1, record("pop"));
    ClipBaker::Bake("click", 100, 1, record("click"));
    EXPECT_EQ(ClipBaker::pending(), 4);
    gate.Open();
    ClipBaker::WaitIdle();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "pop", "click", "music"}));
    EXPECT_EQ(ClipBaker::pending(), 0);
}

// The window game holds the worker until its first frame is on screen. Nothing may be made
// while it is held, everything asked for is made once it is released, and waiting for the
// clips lifts a hold instead of waiting for ever.
TEST_F(ClipBakerTest, AHeldWorkerMakesNothingUntilReleased) {
    std::atomic<int> made{0};
    auto make = [&] {
        ++made;
        return std::vector<float>(10, 0.5f);
    };
    ClipBaker::Hold();
    ClipRef a = ClipBaker::Bake("a", 100, 1, make);
    ClipRef b = ClipBaker::Bake("b", 100, 1, make, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(made.load(), 0);
    EXPECT_EQ(ClipBaker::pending(), 2);
    EXPECT_FALSE(a->ready());

    ClipBaker::Release();
    ClipBaker::WaitIdle();
    EXPECT_EQ(made.load(), 2);
    EXPECT_TRUE(a->ready());
    EXPECT_TRUE(b->ready());
    EXPECT_EQ(a->frames(), 10u);

    ClipBaker::Hold();
    ClipRef c = ClipBaker::Bake("c", 100, 1, make);
    ClipBaker::WaitIdle();  // returns: waiting lifts the hold
    EXPECT_TRUE(c->ready());
    EXPECT_EQ(made.load(), 3);
}

TEST_F(ClipBakerTest, AVoiceOfAPendingClipSoundsFromItsStartOnceReady) {
    Gate gate;
    ClipRef clip = ClipBaker::Bake("dc", 44100, 1, [&] {
        gate.Wait();
        return std::vector<float>(3000, 0.5f);
    });
    gate.WaitEntered();
    AudioMixer mixer(44100);
    AudioMixer::Voice v = mixer.Play(clip, VoiceSettings{});
    ASSERT_NE(v, 0u) << "a clip still being made gets its voice";
    std::vector<float> out(2 * 1000);
    for (int block = 0; block < 5; ++block) {
        mixer.Render(out.data(), 1000);
        for (float s : out) ASSERT_EQ(s, 0.0f) << "silent while the clip is made";
        EXPECT_TRUE(mixer.IsPlaying(v));
    }
    gate.Open();
    ClipBaker::WaitIdle();
    // 3000 frames from the first: the voice did not move on while it waited.
    int sounding = 0;
    for (int block = 0; block < 4; ++block) {
        mixer.Render(out.data(), 1000);
        for (std::size_t i = 0; i < out.size(); i += 2) sounding += out[i] > 0.1f ? 1 : 0;
    }
    EXPECT_NEAR(sounding, 3000, 2);
    EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST_F(ClipBakerTest, StoppingLeavesUnmadeClipsSilentNotWaitingForEver) {
    Gate gate;
    ClipRef busy = ClipBaker::Bake("busy", 100, 1, [&] {
        gate.Wait();
        return std::vector<float>(10, 0.1f);
    });
    gate.WaitEntered();
    ClipRef never = ClipBaker::Bake("never", 44100, 2, [] { return std::vector<float>(8, 1.0f); });
    AudioMixer mixer(44100);
    VoiceSettings loop;
    loop.loop = true;
    AudioMixer::Voice v = mixer.Play(never, loop);
    // Stop takes the waiting clips off the queue first, then waits for the one being made.
    std::thread stopper([] { ClipBaker::Stop(); });
    while (ClipBaker::pending() > 1) std::this_thread::yield();
    gate.Open();
    stopper.join();
    EXPECT_TRUE(busy->ready());
    EXPECT_EQ(busy->frames(), 10u) << "the clip being made is finished";
    EXPECT_TRUE(never->ready());
    EXPECT_EQ(never->frames(), 0u);
    std::vector<float> out(2 * 64);
    mixer.Render(out.data(), 64);
    EXPECT_FALSE(mixer.IsPlaying(v)) << "a looping voice of an empty clip ends";
    // Clips asked for after a stop are made at once.
    EXPECT_TRUE(ClipBaker::Bake("late", 100, 1, [] { return std::vector<float>(3); })->ready());
}

}  // namespace
}  // namespace qy
