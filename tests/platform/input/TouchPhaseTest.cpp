/*
 * Checks how raw touch events become one phase per frame. Phases pushes each frame's events into a
 * new InputState, calls BeginFrame and adds a letter for what the game would see, so a whole touch
 * reads as a short string. The table compares these strings, mainly for touches that begin and end
 * between two frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputState.hpp"

namespace qy {
namespace {

// The phases finger 0 shows frame by frame ("-" when there is no touch), given the raw
// events pushed before each frame.
std::string Phases(const std::vector<std::vector<TouchPhase>>& framesOfEvents) {
    InputState input;
    std::string seen;
    for (const auto& events : framesOfEvents) {
        for (TouchPhase phase : events) input.PushTouch(0, {10.0f, 20.0f}, phase);
        // Events pushed before this call are what the frame shows; one that cannot be shown yet
        // stays for a later frame, so a frame with no new events may still change phase.
        input.BeginFrame();
        if (!seen.empty()) seen += ' ';
        if (input.touchCount() == 0) {
            seen += '-';
            continue;
        }
        switch (input.GetTouch(0).phase) {
            case TouchPhase::Began:
                seen += 'B';
                break;
            case TouchPhase::Moved:
                seen += 'M';
                break;
            case TouchPhase::Stationary:
                seen += 'S';
                break;
            case TouchPhase::Ended:
                seen += 'E';
                break;
            case TouchPhase::Canceled:
                seen += 'C';
                break;
        }
    }
    return seen;
}

TEST(TouchPhaseTest, ATouchShowsItsBeginningAndItsEndEvenWithinOneFrame) {
    using P = TouchPhase;
    struct Case {
        const char* name;
        std::vector<std::vector<P>> frames;
        const char* expected;
    };
    // In the first row the touch stays down in frame 2 with no event, which reads as S, and it is
    // gone the frame after its end. In the fourth, the move gets no frame of its own: Began takes
    // frame 1 and Ended frame 2.
    const Case cases[] = {
        {"held for a frame", {{P::Began}, {}, {P::Ended}, {}}, "B S E -"},
        {"down and up between two frames", {{P::Began, P::Ended}, {}, {}}, "B E -"},
        {"cancelled between two frames", {{P::Began, P::Canceled}, {}}, "B C"},
        {"a move before the quick release", {{P::Began, P::Moved, P::Ended}, {}}, "B E"},
        // The second tap waits behind the first one's end.
        {"two quick taps in one frame",
         {{P::Began, P::Ended, P::Began, P::Ended}, {}, {}, {}},
         "B E B E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Phases(c.frames), c.expected);
    }
}

}  // namespace
}  // namespace qy
