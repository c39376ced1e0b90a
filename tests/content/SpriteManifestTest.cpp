// Guards the shipped art: the manifest and the Sprites folder must agree, and every picture must
// stay inside the SVG subset that the game's rasteriser (the small parser inside SDL2_image)
// draws. Anything outside that subset is silently dropped or drawn black at run time, so the
// check belongs here rather than in a designer's memory.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/BuildPaths.hpp"

namespace qy {
namespace {

namespace fs = std::filesystem;

fs::path SpritesDir() {
    return fs::path(qy::test::ContentDir()) / "Sprites";
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Why each construct is refused: the rasteriser has no text engine, no filter or compositing
// stage, no references between elements, and reads presentation attributes and inline style
// only (no style sheets).
const std::vector<std::pair<std::string, std::regex>>& ForbiddenFeatures() {
    static const std::vector<std::pair<std::string, std::regex>> list = {
        {"<text>", std::regex(R"(<\s*(svg:)?(text|tspan|textPath)\b)")},
        {"fonts", std::regex(R"(<\s*font\b|font-family|font-size|@font-face)")},
        {"<filter>", std::regex(R"(<\s*filter\b|\bfilter\s*[=:])")},
        {"<clipPath>", std::regex(R"(<\s*clipPath\b|clip-path\s*[=:])")},
        {"<mask>", std::regex(R"(<\s*mask\b|\bmask\s*[=:])")},
        {"<pattern>", std::regex(R"(<\s*pattern\b)")},
        {"<use>", std::regex(R"(<\s*use\b)")},
        {"<image>", std::regex(R"(<\s*image\b)")},
        {"<style>", std::regex(R"(<\s*style\b)")},
        {"class", std::regex(R"(\sclass\s*=)")},
        {"<symbol>/<marker>", std::regex(R"(<\s*(symbol|marker|foreignObject)\b)")},
        {"external reference", std::regex(R"(href\s*=)")},
    };
    return list;
}

// Every problem found in one SVG text, as readable lines (empty when the file is fine).
// `size` is the manifest size, whose aspect ratio the viewBox has to keep.
std::vector<std::string> SvgProblems(const std::string& svg, double width, double height) {
    std::vector<std::string> problems;
    for (const auto& [name, pattern] : ForbiddenFeatures())
        if (std::regex_search(svg, pattern)) problems.push_back("uses " + name);

    std::smatch root;
    if (!std::regex_search(svg, root, std::regex(R"(<svg\b[^>]*>)"))) {
        problems.push_back("has no <svg> root");
        return problems;
    }
    const std::string tag = root.str();
    auto number = [&](const char* attr) -> double {
        std::smatch m;
        std::regex re(std::string(R"(\s)") + attr + R"re(\s*=\s*"([0-9.]+)")re");
        return std::regex_search(tag, m, re) ? std::stod(m[1].str()) : -1.0;
    };
    if (number("width") <= 0 || number("height") <= 0)
        problems.push_back("root lacks a positive width and height (they set the raster size)");
    std::smatch vb;
    if (!std::regex_search(tag, vb,
                           std::regex(R"(viewBox\s*=\s*"\s*([-0-9.]+)[\s,]+([-0-9.]+)[\s,]+)"
                                      R"(([0-9.]+)[\s,]+([0-9.]+)\s*")"))) {
        problems.push_back("root lacks a viewBox");
    } else {
        const double vw = std::stod(vb[3].str()), vh = std::stod(vb[4].str());
        if (vw <= 0 || vh <= 0) {
            problems.push_back("viewBox is empty");
        } else if (width > 0 && height > 0 && std::abs((vw / vh) / (width / height) - 1.0) > 0.01) {
            problems.push_back("viewBox aspect " + std::to_string(vw / vh) +
                               " does not match the manifest size aspect " +
                               std::to_string(width / height));
        }
    }

    // A url(#id) that names no gradient of this file is drawn in plain black by the
    // rasteriser: a typo there shows up as a black blob in the game.
    std::set<std::string> ids;
    const std::regex idRe(R"re(\sid\s*=\s*"([^"]+)")re");
    for (std::sregex_iterator it(svg.begin(), svg.end(), idRe), end; it != end; ++it)
        ids.insert((*it)[1].str());
    const std::regex urlRe(R"(url\(\s*#([^)\s]+)\s*\))");
    for (std::sregex_iterator it(svg.begin(), svg.end(), urlRe), end; it != end; ++it)
        if (!ids.count((*it)[1].str()))
            problems.push_back("refers to undefined url(#" + (*it)[1].str() + ")");
    return problems;
}

struct ManifestEntry {
    std::string key;
    nlohmann::json value;
};

class SpriteManifestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path path = SpritesDir() / "manifest.json";
        ASSERT_TRUE(fs::is_regular_file(path)) << path;
        manifest_ = nlohmann::json::parse(ReadFile(path), nullptr, false);
        ASSERT_FALSE(manifest_.is_discarded()) << "manifest.json is not valid JSON";
        ASSERT_TRUE(manifest_.contains("sprites") && manifest_["sprites"].is_object());
        for (auto& [key, value] : manifest_["sprites"].items()) entries_.push_back({key, value});
        ASSERT_FALSE(entries_.empty());
    }
    nlohmann::json manifest_;
    std::vector<ManifestEntry> entries_;
};

TEST_F(SpriteManifestTest, EveryEntryNamesAnExistingSvgWithAPositiveSize) {
    const std::regex snake(R"([a-z][a-z0-9]*(_[a-z0-9]+)*)");
    for (const auto& [key, value] : entries_) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(std::regex_match(key, snake)) << "keys are lower_snake_case";
        ASSERT_TRUE(value.is_object());
        ASSERT_TRUE(value.contains("file") && value["file"].is_string());
        const std::string file = value["file"].get<std::string>();
        EXPECT_EQ(file, key + ".svg") << "the key is the file name without .svg";
        EXPECT_EQ(fs::path(file).filename().string(), file) << "files live directly in Sprites/";
        EXPECT_TRUE(fs::is_regular_file(SpritesDir() / file));
        ASSERT_TRUE(value.contains("size") && value["size"].is_array() &&
                    value["size"].size() == 2);
        for (const auto& side : value["size"]) {
            ASSERT_TRUE(side.is_number());
            EXPECT_GT(side.get<double>(), 0.0);
            EXPECT_LE(side.get<double>(), 16.0) << "larger than the whole screen";
        }
    }
}

TEST_F(SpriteManifestTest, EverySvgInTheFolderIsListed) {
    std::set<std::string> listed;
    for (const auto& entry : entries_) listed.insert(entry.value.value("file", std::string()));
    for (const auto& file : fs::recursive_directory_iterator(SpritesDir())) {
        if (!file.is_regular_file() || file.path().extension() != ".svg") continue;
        const std::string rel = fs::relative(file.path(), SpritesDir()).generic_string();
        EXPECT_TRUE(listed.count(rel)) << rel << " is not in manifest.json";
    }
}

TEST_F(SpriteManifestTest, EverySvgStaysInsideTheSupportedSubset) {
    for (const auto& [key, value] : entries_) {
        const fs::path file = SpritesDir() / value.value("file", std::string());
        if (!fs::is_regular_file(file)) continue;  // reported by the entry test
        const auto& size = value["size"];
        const double w = size.is_array() && size.size() == 2 ? size[0].get<double>() : 0.0;
        const double h = size.is_array() && size.size() == 2 ? size[1].get<double>() : 0.0;
        for (const auto& problem : SvgProblems(ReadFile(file), w, h))
            ADD_FAILURE() << file.filename().string() << ": " << problem;
    }
}

// The scanner itself must notice each kind of fault, or the check above proves nothing.
TEST(SvgSubsetCheck, FlagsEachUnsupportedFeature) {
    const std::string head =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)";
    struct Case {
        const char* name;
        std::string svg;
        double w, h;
        const char* expected;  // substring of the problem reported; nullptr = no problem
    };
    const std::vector<Case> cases = {
        {"clean",
         head + R"re(<defs><radialGradient id="a"/></defs><circle fill="url(#a)"/></svg>)re", 1, 1,
         nullptr},
        {"text", head + "<text x=\"1\">7</text></svg>", 1, 1, "<text>"},
        {"blur", head + "<filter id=\"f\"><feGaussianBlur/></filter></svg>", 1, 1, "<filter>"},
        {"clip", head + "<rect clip-path=\"url(#c)\"/><clipPath id=\"c\"/></svg>", 1, 1,
         "<clipPath>"},
        {"mask", head + "<mask id=\"m\"/></svg>", 1, 1, "<mask>"},
        {"pattern", head + "<pattern id=\"p\"/></svg>", 1, 1, "<pattern>"},
        {"use", head + "<use href=\"#x\"/></svg>", 1, 1, "<use>"},
        {"image", head + "<image href=\"a.png\"/></svg>", 1, 1, "<image>"},
        {"style block", head + "<style>.a{fill:red}</style></svg>", 1, 1, "<style>"},
        {"class", head + "<rect class=\"a\"/></svg>", 1, 1, "class"},
        {"font", head + "<g font-family=\"Arial\"/></svg>", 1, 1, "fonts"},
        {"dangling gradient", head + "<circle fill=\"url(#gone)\"/></svg>", 1, 1, "url(#gone)"},
        {"no viewBox", "<svg width=\"10\" height=\"10\"><rect/></svg>", 1, 1, "viewBox"},
        {"no raster size", "<svg viewBox=\"0 0 10 10\"><rect/></svg>", 1, 1, "width"},
        {"aspect mismatch", head + "<rect/></svg>", 2.4, 0.9, "aspect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto problems = SvgProblems(c.svg, c.w, c.h);
        if (!c.expected) {
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        bool found = false;
        for (const auto& p : problems) found = found || p.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << "expected a problem mentioning " << c.expected;
    }
}

}  // namespace
}  // namespace qy
