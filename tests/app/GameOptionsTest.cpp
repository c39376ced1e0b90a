#include <gtest/gtest.h>

#include "app/common/GameOptions.hpp"

namespace qy {
namespace {

TEST(GameOptionsTest, ParsesTheCommandLine) {
    std::string error;
    auto o = GameOptions::Parse({"--headless", "--frames", "12", "--seed", "7", "--window",
                                 "720x1280", "--renderer", "software", "--scene", "Gallery"},
                                error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 12);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->windowWidth, 720);
    EXPECT_EQ(o->windowHeight, 1280);
    EXPECT_EQ(o->renderer, "software");
    EXPECT_EQ(o->scene, "Gallery");
}

TEST(GameOptionsTest, RejectsBadValuesWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    for (const Case& c : std::vector<Case>{
             {{"--frames", "ten"}, "--frames"},
             {{"--frames"}, "needs a value"},
             {{"--window", "540"}, "WIDTHxHEIGHT"},
             {{"--window", "10x10"}, "at least"},
             {{"--renderer", "gpu"}, "accelerated or software"},
             {{"--seed", "-1"}, "--seed"},
             {{"--bogus"}, "unknown option"},
         }) {
        std::string error;
        EXPECT_FALSE(GameOptions::Parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace qy
