/*
 * Checks the text form of a recorded session: a header line, one JSON line per event and an
 * optional end line. Events are written with EventLine, joined into a text and read back with
 * Parse, which returns either a recording or an error naming what is wrong. The damaged texts each
 * expect a refusal with a particular message. The last test plays a recording into InputState
 * through a feed, in place of live input.
 */
#include "platform/input/InputRecording.hpp"

#include <gtest/gtest.h>

#include <string>

namespace qy {
namespace {

const std::string kHeader =
    R"({"quillamy_recording": 1, "seed": 7, "level": 3, "scene": "Game", "step": 0.0166667, )"
    R"("screen": [540, 960], "prefs": [["coins", "int", "120"], ["music", "float", "0.5"], )"
    R"(["name", "text", "x"]]})";

TEST(InputRecording, EveryEventKindSurvivesWritingAndReading) {
    std::vector<InputEvent> events;
    InputEvent e;
    e.frame = 2;
    e.kind = InputEvent::Kind::MouseMove;
    // Both fractions are exact in binary, so comparing the events for equality after a trip
    // through text is fair.
    e.position = {270.5f, 400.25f};
    events.push_back(e);
    // Starting from defaults keeps one kind's fields out of the next. The comparison covers whole
    // events, so fields a kind has no use for must come back as defaults too.
    e = {};
    e.frame = 2;
    e.kind = InputEvent::Kind::MouseButton;
    e.down = true;
    events.push_back(e);
    e = {};
    e.frame = 3;
    e.kind = InputEvent::Kind::Touch;
    e.finger = 1;
    e.position = {1.0f, 2.0f};
    e.phase = TouchPhase::Ended;
    events.push_back(e);
    e = {};
    e.frame = 4;
    e.kind = InputEvent::Kind::Key;
    e.key = KeyCode::RightShift;
    e.down = true;
    events.push_back(e);
    e = {};
    e.frame = 5;
    e.kind = InputEvent::Kind::Scroll;
    e.notches = -2.0f;
    events.push_back(e);
    // Two events may share a frame, and they must come back in the order they were written; only a
    // step backwards is refused.
    e = {};
    e.frame = 5;
    e.kind = InputEvent::Kind::ScreenSize;
    e.width = 720;
    e.height = 1280;
    events.push_back(e);

    std::string text = kHeader + "\n";
    for (const InputEvent& ev : events) text += InputRecording::EventLine(ev) + "\n";
    text += InputRecording::EndLine(9) + "\n";
    std::string error;
    auto r = InputRecording::Parse(text, error);
    ASSERT_TRUE(r.has_value()) << error;
    EXPECT_EQ(r->events, events);
    EXPECT_EQ(r->seed, 7u);
    EXPECT_EQ(r->level, 3);
    EXPECT_EQ(r->scene, "Game");
    EXPECT_EQ(r->width, 540);
    EXPECT_EQ(r->height, 960);
    EXPECT_EQ(r->prefs.size(), 3u);
    // The end line decides this, not the last event, which is on frame 5.
    EXPECT_EQ(r->LastFrame(), 9);

    // The header written back reads the same.
    auto again = InputRecording::Parse(r->HeaderLine() + "\n", error);
    // This text is a header alone, so a recording with no events and no end is valid.
    ASSERT_TRUE(again.has_value()) << error;
    EXPECT_EQ(again->prefs, r->prefs);
    EXPECT_EQ(again->seed, r->seed);
}

// A session cut short (the game crashed) has no end line; the replay runs a second past its
// last event.
TEST(InputRecording, WithoutAnEndTheReplayStopsASecondAfterTheLastEvent) {
    std::string error;
    auto r = InputRecording::Parse(kHeader + "\n{\"f\": 100, \"e\": \"button\", \"down\": true}\n",
                                   error);
    ASSERT_TRUE(r.has_value()) << error;
    EXPECT_FALSE(r->endFrame.has_value());
    // One second at 0.0166667 s a frame is 60 frames, and 100 + 60 = 160.
    EXPECT_EQ(r->LastFrame(), 160);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. The message is a fragment of the expected error, not all of it.
struct Damaged {
    const char* name;
    std::string text;
    const char* message;
};

class DamagedRecording : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedRecording, IsRefusedWithTheLineAndTheReason) {
    std::string error;
    EXPECT_FALSE(InputRecording::Parse(GetParam().text, error).has_value());
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedRecording,
    ::testing::Values(
        Damaged{"Empty", "", "an empty file"},
        Damaged{"NotARecording", "{\"hello\": 1}\n", "line 1: not a session recording"},
        Damaged{"NewerFormat",
                R"({"quillamy_recording": 2, "seed": 1, "step": 0.0166, "screen": [1, 1]})",
                "format 2; this game reads format 1"},
        Damaged{"CutMidLine", kHeader + "\n{\"f\": 3, \"e\": \"mo", "line 2: not a JSON object"},
        Damaged{"UnknownEvent", kHeader + "\n{\"f\": 3, \"e\": \"jump\"}",
                "unknown event \"jump\""},
        Damaged{"MissingField", kHeader + "\n{\"f\": 3, \"e\": \"move\", \"x\": 1}",
                "line 2: a \"move\" event with missing or wrong fields"},
        Damaged{"UnknownKey",
                kHeader + "\n{\"f\": 3, \"e\": \"key\", \"key\": \"F13\", \"down\": true}",
                "\"key\" event with missing"},
        Damaged{"FramesBackwards",
                kHeader + "\n{\"f\": 5, \"e\": \"wheel\", \"notches\": 1}\n"
                          "{\"f\": 4, \"e\": \"wheel\", \"notches\": 1}",
                "line 3: frame 4 comes after frame 5"},
        Damaged{"EventAfterTheEnd",
                kHeader + "\n{\"end\": 5}\n{\"f\": 6, \"e\": \"wheel\", \"notches\": 1}",
                "an event after the end"},
        Damaged{"BadStoredValue",
                R"({"quillamy_recording": 1, "seed": 1, "step": 0.0166, "screen": [1, 1], )"
                R"("prefs": [["coins", "int", "many"]]})",
                "coins is not a int"},
        Damaged{"NoScreen", R"({"quillamy_recording": 1, "seed": 1, "step": 0.0166})",
                "no screen size"}),
    [](const auto& info) { return std::string(info.param.name); });

// While a recording plays, only its events reach the game; the platform's are dropped.
TEST(InputRecording, AFeedReplacesLiveInput) {
    InputRecording r;
    InputEvent press;
    press.frame = 2;
    press.kind = InputEvent::Kind::MouseButton;
    press.down = true;
    r.events.push_back(press);
    InputState input;
    input.SetFeed(r.MakeFeed(nullptr));
    // Pushed after the feed is set, so this live key press must be dropped.
    input.PushKey(KeyCode::Space, true);
    // This is frame 1 and the recorded press belongs to frame 2, so the button is still up; the
    // second BeginFrame brings it.
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(input.GetMouseButton());
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown());
}

}  // namespace
}  // namespace qy
