#include "app/common/GameOptions.hpp"

#include <charconv>

namespace qy {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

const char* GameOptions::Usage() {
    return "usage: quillamy [--headless] [--frames N] [--seed N] [--data-dir DIR]\n"
           "                [--content DIR] [--scene NAME] [--window WxH]\n"
           "                [--renderer accelerated|software] [--screenshot FILE]\n"
           "                [--font FILE] [--mute]\n";
}

std::optional<GameOptions> GameOptions::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    GameOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--frames") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0) {
                if (error.empty()) error = "--frames takes a whole number >= 0, got \"" + v + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seed") {
            std::uint32_t n = 0;
            if (!value(v) || !ParseNumber(v, n)) {
                if (error.empty()) error = "--seed takes a whole number, got \"" + v + "\"";
                return std::nullopt;
            }
            o.seed = n;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--content") {
            if (!value(v)) return std::nullopt;
            o.contentDir = v;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--font") {
            if (!value(v)) return std::nullopt;
            o.fontFile = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--renderer") {
            if (!value(v)) return std::nullopt;
            if (v != "accelerated" && v != "software") {
                error = "--renderer takes accelerated or software, got \"" + v + "\"";
                return std::nullopt;
            }
            o.renderer = v;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 64 || h < 64) {
                error = "--window takes WIDTHxHEIGHT (at least 64x64), got \"" + v + "\"";
                return std::nullopt;
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace qy
