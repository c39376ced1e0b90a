/*
 * Checks GameOptions in two stages: Parse, which turns arguments into options or an error text,
 * and CheckPaths, which then judges the paths against a data folder. The failure tests are tables
 * whose rows give the arguments and a fragment expected in the message, so the wording around that
 * fragment can change freely. Only the path test touches the disk, through a folder under the
 * system's temporary directory.
 */
#include <gtest/gtest.h>

#include "app/common/GameOptions.hpp"

#include <filesystem>

namespace qy {
namespace {

TEST(GameOptionsTest, ParsesTheCommandLine) {
    std::string error;
    auto o = GameOptions::Parse(
        {"--headless", "--frames", "12", "--seed", "7", "--window", "720x1280", "--renderer",
         "software", "--scene", "Gallery", "--level", "3", "--perf-overlay"},
        error);
    // ASSERT rather than EXPECT, because the lines below dereference the result.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 12);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->windowWidth, 720);
    EXPECT_EQ(o->windowHeight, 1280);
    EXPECT_EQ(o->renderer, "software");
    EXPECT_EQ(o->scene, "Gallery");
    EXPECT_EQ(o->level, 3);
    EXPECT_TRUE(o->perfOverlay);
    // Left out: the renderer picks itself and the overlay stays hidden.
    auto plain = GameOptions::Parse({}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->renderer, "auto");
    EXPECT_FALSE(plain->perfOverlay);
}

TEST(GameOptionsTest, RejectsBadValuesWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // The rows cover values that are missing, malformed or out of range, an unknown option, empty
    // paths, and an option standing where a path belongs: "--data-dir --mute" must not take
    // "--mute" as the folder.
    for (const Case& c : std::vector<Case>{
             {{"--frames", "ten"}, "--frames"},
             {{"--frames"}, "needs a value"},
             {{"--window", "540"}, "WIDTHxHEIGHT"},
             {{"--window", "10x10"}, "at least"},
             {{"--renderer", "gpu"}, "auto, accelerated or software"},
             {{"--seed", "-1"}, "--seed"},
             {{"--level", "0"}, "level number >= 1"},
             {{"--level", "two"}, "--level"},
             {{"--bogus"}, "unknown option"},
             {{"--data-dir", ""}, "--data-dir needs a folder"},
             {{"--data-dir", "--mute"}, "got the option --mute"},
             {{"--content", ""}, "--content needs a folder"},
             {{"--screenshot", ""}, "--screenshot needs a file"},
             {{"--font", "--headless"}, "got the option --headless"},
         }) {
        // A fresh string for each row, so that a message left by an earlier row can't satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(GameOptions::Parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST(GameOptionsTest, RefusesPathsThatWouldLoseContentOrSaves) {
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / "qy_options_data";
    // The last row needs this folder to exist, since it passes it as the screenshot file.
    fs::create_directories(data);
    struct Case {
        std::vector<std::string> args;
        fs::path dataDir;
        const char* fragment;  // nullptr: accepted
    };
    // Names inside the data folder decide the result: prefs.sqlite, quillamy.log and
    // analytics.jsonl are refused, start.png is accepted. The "sub/.." row reaches the log by a
    // detour through a folder the test doesn't create, so comparing the raw text would not catch
    // it.
    const Case cases[] = {
        {{"--content", "/nonexistent"}, data, "--content /nonexistent is not a folder"},
        {{"--content", fs::temp_directory_path().string()}, data, nullptr},
        {{}, "", "no home folder"},
        {{"--screenshot", (data / "prefs.sqlite").string()}, data, "overwrite the game's own"},
        {{"--screenshot", (data / "sub" / ".." / "quillamy.log").string()}, data, "overwrite"},
        {{"--screenshot", (data / "analytics.jsonl").string()}, data, "overwrite"},
        {{"--screenshot", (data / "start.png").string()}, data, nullptr},
        {{"--screenshot", data.string()}, data / "other", "is a folder"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto o = GameOptions::Parse(c.args, error);
        // Parse accepts every row, even the bad paths; refusing them is left to CheckPaths.
        ASSERT_TRUE(o) << error;
        std::optional<std::string> problem = o->CheckPaths(c.dataDir);
        if (!c.fragment) {
            EXPECT_FALSE(problem) << *problem;
        } else {
            ASSERT_TRUE(problem) << c.fragment;
            EXPECT_NE(problem->find(c.fragment), std::string::npos) << *problem;
        }
    }
    fs::remove_all(data);
}

}  // namespace
}  // namespace qy
