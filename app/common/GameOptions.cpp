/*
 * Turns the command-line words into one set of options and judges them in two stages. Parse looks
 * at the text alone, walking the words from left to right and stopping at the first bad one with a
 * message in error. CheckPaths then looks at the disk and needs the data folder already chosen, so
 * it belongs after Parse. Neither prints nor exits; the caller gets the message and decides.
 */
#include "app/common/GameOptions.hpp"

#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/sdk/LocalAnalyticsSdk.hpp"
#include "platform/sdk/LocalAttributionSdk.hpp"

namespace qy {
namespace {

// The whole text must be one number in range: from_chars takes no leading space or plus sign,
// reports overflow through ec, and leaves end short of the text's end on leftovers. So "12"
// passes, while "12x", "" and, for an unsigned T, "-1" fail.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

const char* GameOptions::Usage() {
    return "usage: quillamy [--headless] [--frames N] [--seed N] [--data-dir DIR]\n"
           "                [--content DIR] [--scene NAME] [--window WxH]\n"
           "                [--renderer auto|accelerated|software] [--screenshot FILE]\n"
           "                [--font FILE] [--level N] [--mute] [--perf-overlay]\n"
           "                [--record FILE | --replay FILE]\n";
}

// A repeated option overwrites the earlier one, so the last wins. The caller passes error in
// empty, because the number options keep a text already there instead of writing their own.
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
            // "--data-dir --mute" is a forgotten value, not a folder named "--mute".
            if (args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value, got the option " + args[i + 1];
                return false;
            }
            // Moving i here makes the loop step over the value, so it is not read as an option
            // next.
            out = args[++i];
            return true;
        };
        // An empty path would mean the current folder.
        auto path = [&](std::optional<std::string>& out, const char* what) {
            std::string text;
            if (!value(text)) return false;
            if (text.empty()) {
                error = a + " needs " + what + ", got \"\"";
                return false;
            }
            out = text;
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--perf-overlay") {
            o.perfOverlay = true;
        } else if (a == "--frames") {
            int n = 0;
            // The tests run left to right: when value fails it has already set error, and the
            // empty() check below keeps that more exact message. Zero frames is accepted.
            if (!value(v) || !ParseNumber(v, n) || n < 0) {
                if (error.empty()) error = "--frames takes a whole number >= 0, got \"" + v + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 1) {
                if (error.empty()) error = "--level takes a level number >= 1, got \"" + v + "\"";
                return std::nullopt;
            }
            o.level = n;
        } else if (a == "--seed") {
            std::uint32_t n = 0;
            if (!value(v) || !ParseNumber(v, n)) {
                if (error.empty()) error = "--seed takes a whole number, got \"" + v + "\"";
                return std::nullopt;
            }
            o.seed = n;
        } else if (a == "--data-dir") {
            if (!path(o.dataDir, "a folder")) return std::nullopt;
        } else if (a == "--content") {
            if (!path(o.contentDir, "a folder")) return std::nullopt;
        } else if (a == "--scene") {
            // Read with value rather than path because an empty name is allowed here and means the
            // start scene.
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--font") {
            if (!path(o.fontFile, "a font file")) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!path(o.screenshot, "a file")) return std::nullopt;
        } else if (a == "--record") {
            if (!path(o.record, "a file")) return std::nullopt;
        } else if (a == "--replay") {
            if (!path(o.replay, "a file")) return std::nullopt;
        } else if (a == "--renderer") {
            if (!value(v)) return std::nullopt;
            if (v != "auto" && v != "accelerated" && v != "software") {
                error = "--renderer takes auto, accelerated or software, got \"" + v + "\"";
                return std::nullopt;
            }
            o.renderer = v;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            int w = 0, h = 0;
            // For "540x960" x is 3, giving 540 and 960. A missing x ends the test before substr
            // would be called with npos + 1, and "540x960x2" fails because the second part is
            // "960x2".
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
    // Checked after the loop, since the two options may come in either order.
    if (o.record && o.replay) {
        error = "--record and --replay cannot be used together";
        return std::nullopt;
    }
    return o;
}

// The calls that take ec report a failure in it instead of throwing, so a path that cannot be
// examined counts as not a folder.
std::optional<std::string> GameOptions::CheckPaths(const std::filesystem::path& dataDir) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (contentDir && !fs::is_directory(*contentDir, ec))
        return "--content " + *contentDir + " is not a folder";
    if (dataDir.empty())
        return "there is no home folder to keep saves in; give one with --data-dir DIR";
    if (screenshot) {
        // The picture must not land on a file the game is writing in its data folder.
        fs::path shot = fs::weakly_canonical(fs::absolute(*screenshot, ec), ec);
        // Both paths are made absolute and resolved as far as they exist, so a relative or linked
        // spelling of the data folder still compares equal and the picture file need not exist
        // yet.
        fs::path data = fs::weakly_canonical(fs::absolute(dataDir, ec), ec);
        const std::string name = shot.filename().string();
        // A prefix match also covers companions such as prefs.sqlite-wal and
        // quillamy.previous.log. With parent_path compared as well, a file in a subfolder of the
        // data folder is not refused.
        auto startsWith = [&](std::string_view prefix) { return name.rfind(prefix, 0) == 0; };
        if (shot.parent_path() == data && (startsWith("prefs.sqlite") || startsWith("quillamy.") ||
                                           startsWith(LocalAnalyticsSdk::kFileName) ||
                                           startsWith(LocalAttributionSdk::kFileName)))
            return "--screenshot " + *screenshot + " would overwrite the game's own " + name;
        if (fs::is_directory(shot, ec)) return "--screenshot " + *screenshot + " is a folder";
    }
    return std::nullopt;
}

}  // namespace qy
