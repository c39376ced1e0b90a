/*
 * Runs the game as a separate process with no display and judges it from outside, by its exit
 * status, its captured output and the PNG it writes. The fixture gives each test a scratch
 * directory that holds the game's data, its output and the pictures. A test passes arguments to
 * the fixture's run helper, waits for the process to end, then reads the files left behind.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/ImageStats.hpp"
#include "tests/support/BuildPaths.hpp"

namespace qy::test {
namespace {

namespace fs = std::filesystem;

// Width and height from a PNG's header (the IHDR chunk right after the signature).
bool PngSize(const fs::path& file, int& w, int& h) {
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach just past the height: 8 of signature, 8 of chunk length and type, then 4 each
    // for width and height. A shorter file fails the read, leaving w and h untouched.
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    if (head[0] != 0x89 || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return false;
    // PNG stores integers with the high byte first, so 540 arrives as 00 00 02 1C: 2 * 256 + 28.
    auto be = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    w = be(16);
    h = be(20);
    return true;
}

class ScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directories.
        dir = fs::temp_directory_path() / ("qy_shot_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Returns the raw status from std::system, so callers only compare it with 0. The shell splits
    // args, so paths inside must carry their own quotes. Each call overwrites out.txt.
    int Run(const std::string& args) {
        // No display: the game must pick SDL's dummy driver and software drawing itself.
        std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy '" +
                          std::string(qy::test::GamePath()) + "' --data-dir '" +
                          (dir / "data").string() + "' " + args + " > '" +
                          (dir / "out.txt").string() + "' 2>&1";
        return std::system(cmd.c_str());
    }
    fs::path dir;
};

TEST_F(ScreenshotTest, HeadlessShotHasTheWindowSizeAndAPicture) {
    struct Case {
        const char* window;
        int w, h;
    } cases[] = {{"", 540, 960}, {"--window 360x640", 360, 640}};
    for (const auto& c : cases) {
        fs::path shot = dir / "shot.png";
        // Both cases share one file name; without this, the second could pass on the first one's
        // picture.
        fs::remove(shot);
        ASSERT_EQ(Run(std::string("--scene RenderCheck --frames 5 ") + c.window +
                      " --screenshot '" + shot.string() + "'"),
                  0)
            << std::ifstream(dir / "out.txt").rdbuf();
        int w = 0, h = 0;
        ASSERT_TRUE(PngSize(shot, w, h));
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        ImageStats stats = ImageStats::LoadPng(shot.string());
        ASSERT_TRUE(stats.ok);
        // Sprites, gradients and texts give thousands of colours; a blank or single-colour
        // frame gives one.
        EXPECT_GT(stats.distinctColors, 500);
        EXPECT_GT(stats.lumaStdDev, 20.0);
    }
}

TEST_F(ScreenshotTest, AFontFileThatIsNoFontFallsBackToTheShippedOne) {
    std::ofstream(dir / "notes.ttf") << "these are notes, not glyphs";
    fs::path shipped = dir / "shipped.png", fallback = dir / "fallback.png";
    // Scene, frame count and seed are the same for both runs, leaving the font option as the only
    // intended difference.
    const std::string common = "--scene Gallery --frames 3 --seed 1 --screenshot ";
    ASSERT_EQ(Run(common + "'" + shipped.string() + "'"), 0);
    ASSERT_EQ(
        Run(common + "'" + fallback.string() + "' --font '" + (dir / "notes.ttf").string() + "'"),
        0);
    // Holds only the second run's output, the one given the bad font.
    std::ifstream out(dir / "out.txt");
    std::string said((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("is not a font that can be read"), std::string::npos) << said;
    // Every text is drawn, in the shipped font: the picture is the same.
    std::ifstream a(shipped, std::ios::binary), b(fallback, std::ios::binary);
    std::string aBytes((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
    std::string bBytes((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
    // Two unreadable files would both give empty strings and compare equal.
    EXPECT_FALSE(aBytes.empty());
    EXPECT_TRUE(aBytes == bBytes);
}

TEST_F(ScreenshotTest, AnUnwritableFileFails) {
    EXPECT_NE(Run("--scene RenderCheck --frames 1 --screenshot '" +
                  (dir / "no/such/dir/x.png").string() + "'"),
              0);
}

}  // namespace
}  // namespace qy::test
