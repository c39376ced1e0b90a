#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/debug/Debug.hpp"
#include "platform/render/Sprites.hpp"
#include "platform/sdl/SdlSpriteCache.hpp"

namespace qy {
namespace {

namespace fs = std::filesystem;

// A manifest entry may name any path; only a plain picture file of a sensible size is read.
TEST(SpriteFile, OnlyAPlainFileOfASensibleSizeIsRead) {
    std::string pattern = (fs::temp_directory_path() / "qy_sprites_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";
    std::ofstream(dir / "ok.svg") << svg;
    ASSERT_EQ(mkfifo((dir / "pipe.svg").c_str(), 0600), 0);
    {
        std::ofstream big(dir / "big.svg", std::ios::binary);
        big << std::string(5u << 20, ' ');
    }
    struct Case {
        fs::path file;
        std::string text;
        const char* logged;  // nullptr: nothing
    };
    const Case cases[] = {
        {dir / "ok.svg", svg, nullptr},
        {dir / "pipe.svg", "", "not a plain file"},
        {"/dev/zero", "", "not a plain file"},
        {dir / "big.svg", "", "larger than"},
        {dir / "missing.svg", "", "No such file"},
        {dir, "", "not a plain file"},
    };
    Debug::SetEchoToStderr(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        Debug::ClearRecord();
        SpriteInfo sprite{"Test/sprite", c.file, {1, 1}};
        EXPECT_EQ(SdlSpriteCache::ReadSvg(sprite), c.text);
        if (c.logged)
            EXPECT_TRUE(Debug::Contains(c.logged));
        else
            EXPECT_TRUE(Debug::Lines().empty());
    }
    Debug::SetEchoToStderr(true);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qy
