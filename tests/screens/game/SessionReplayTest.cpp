/*
 * Plays a short session on level 1 while a tap collects its input events, turns them into text
 * lines, parses that text and feeds the result to a second game scene. The two runs are compared
 * by score and printed board, so a loss in the text form or a drift between the runs that changes
 * either of them fails the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/content/BoardText.hpp"
#include "platform/input/InputRecording.hpp"
#include "tests/screens/game/GameSceneFixture.hpp"

namespace qy::test {
namespace {

struct Outcome {
    int score = 0;
    std::string board;
    bool operator==(const Outcome&) const = default;
};

Outcome OutcomeOf(const GameSceneFixture& game) {
    return {game.screen->GameLogic->GameState().Score, PrintBoardText(game.screen->level)};
}

// A session played through the input path (a drag and a release that shoot two bubbles), written
// out and read back, replays on a fresh game to the same score and board.
TEST(SessionReplay, ARecordedSessionReplaysToTheSameScoreAndBoard) {
    InputRecording recording;
    recording.seed = 12345;
    recording.level = 1;
    recording.scene = "Game";
    recording.width = 540;
    recording.height = 960;
    Outcome played;
    std::string startBoard;
    {
        GameSceneFixture game(1);
        ASSERT_NE(game.screen, nullptr);
        InputState& input = game.harness.engine().input();
        // The tap goes in before SkipIntro because the replay makes no SkipIntro call of its own:
        // input used to get past the intro has to be part of the recording.
        input.SetTap([&](const InputEvent& e) { recording.events.push_back(e); });
        game.SkipIntro();
        startBoard = PrintBoardText(game.screen->level);
        for (float angle : {70.0f, 115.0f}) {
            auto aim = game.harness.AimPointForAngle(angle);
            ASSERT_TRUE(aim.has_value());
            ASSERT_TRUE(game.harness.ShootAt(*aim));
            game.harness.RunFor(2.5f);
        }
        recording.endFrame = input.framesBegun();
        input.SetTap({});
        played = OutcomeOf(game);
    }
    ASSERT_FALSE(recording.events.empty());
    EXPECT_NE(played.board, startBoard) << "the shots must have changed the board";

    std::string text = recording.HeaderLine() + "\n";
    for (const InputEvent& e : recording.events) text += InputRecording::EventLine(e) + "\n";
    text += InputRecording::EndLine(*recording.endFrame) + "\n";
    std::string error;
    auto read = InputRecording::Parse(text, error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->events, recording.events);
    EXPECT_EQ(read->LastFrame(), *recording.endFrame);

    GameSceneFixture game(1);
    InputState& input = game.harness.engine().input();
    input.SetFeed(read->MakeFeed(nullptr));
    // Live input is ignored while a recording plays.
    game.harness.backend().PointerDown({10.0f, 10.0f});
    // The new scene may already have begun some frames, so only the rest are run. With a last
    // frame of 400 and 5 begun, 395 follow, and both games are compared at the same frame.
    game.harness.Frames(static_cast<int>(read->LastFrame() - input.framesBegun()));
    EXPECT_EQ(input.framesBegun(), *recording.endFrame);
    EXPECT_EQ(OutcomeOf(game), played);
}

}  // namespace
}  // namespace qy::test
