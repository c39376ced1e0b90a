/*
 * Plays one level without a player at the controls, from a list of steps or with a bot, and
 * reports how it went. The arguments are checked in full before a PlaySession is made, so wrong
 * usage returns 2 without starting a game. The session then yields a PlayReport, which is written
 * as JSON or text to a file or to stdout. Bot runs also print their steps to stderr, which keeps
 * them out of a report that is piped on.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/common/PlayBots.hpp"
#include "app/common/PlaySession.hpp"
#include "app/tool/Commands.hpp"

namespace qy::tool {
namespace {

constexpr const char* kUsage =
    "usage: quillamy-tool play --level N [--content DIR] [--data-dir DIR] [--seed S]\n"
    "                          (--shots LIST | --bot greedy|random) [--report json|text]\n"
    "                          [--out FILE]\n"
    "  LIST: comma-separated steps: an angle in degrees (90 straight up, smaller aims right),\n"
    "        cell:R:C, swap, energy, booster:N\n";

int UsageError(const std::string& message) {
    std::fprintf(stderr, "quillamy-tool play: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// The whole text must be a number within low and high, both included. std::strtol stops at the
// first character it can't use, so "12x" leaves `end` at "x" and is refused. It does accept
// leading blanks and a sign; "-3" is then turned away by the range.
std::optional<long> Number(const std::string& text, long low, long high) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < low || v > high) return std::nullopt;
    return v;
}

}  // namespace

int RunPlayCommand(const std::vector<std::string>& args) {
    PlaySession::Options options;
    bool haveLevel = false;
    std::optional<std::vector<PlayStep>> steps;
    std::string bot;
    std::string reportKind = "json";
    std::optional<std::string> out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves `i` past it, so the loop doesn't read it
        // again as an option. A missing or empty one gives nullopt and leaves `i` alone; each
        // caller turns that into its own usage error.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size() || args[i + 1].empty()) return std::nullopt;
            (void)what;
            return args[++i];
        };
        if (a == "--level") {
            auto v = value("a level");
            auto n = v ? Number(*v, 1, 100000) : std::nullopt;
            if (!n) return UsageError("--level needs a level number");
            options.level = static_cast<int>(*n);
            haveLevel = true;
        } else if (a == "--seed") {
            auto v = value("a seed");
            auto n = v ? Number(*v, 0, 4294967295L) : std::nullopt;
            if (!n) return UsageError("--seed needs a whole number from 0 to 4294967295");
            options.seed = static_cast<std::uint32_t>(*n);
        } else if (a == "--content") {
            auto v = value("a folder");
            if (!v) return UsageError("--content needs a folder");
            std::error_code ec;
            if (!std::filesystem::is_directory(*v, ec))
                return UsageError("no content folder at " + *v);
            options.contentDir = *v;
        } else if (a == "--data-dir") {
            auto v = value("a folder");
            if (!v) return UsageError("--data-dir needs a folder");
            options.dataDir = *v;
        } else if (a == "--shots") {
            auto v = value("a list");
            if (!v) return UsageError("--shots needs a list of steps");
            std::string error;
            steps = ParseSteps(*v, error);
            // ParseSteps supplies the message for a list it can't read, so a bad step is reported
            // before the level is opened.
            if (!steps) return UsageError(error);
        } else if (a == "--bot") {
            auto v = value("a bot");
            if (!v || (*v != "greedy" && *v != "random"))
                return UsageError("--bot is greedy or random");
            bot = *v;
        } else if (a == "--report") {
            auto v = value("a form");
            if (!v || (*v != "json" && *v != "text")) return UsageError("--report is json or text");
            reportKind = *v;
        } else if (a == "--out") {
            auto v = value("a file");
            if (!v) return UsageError("--out needs a file");
            out = *v;
        } else {
            return UsageError("unknown argument " + a);
        }
    }
    if (!haveLevel) return UsageError("--level is needed");
    // Exactly one of the two must be given. With both, the sides are true and true; with neither,
    // false and false; either way they are equal and the call is refused.
    if (steps.has_value() == !bot.empty()) return UsageError("give either --shots or --bot");

    PlayReport report;
    {
        // The session lives only in this block and is destroyed before the report is written,
        // which is why `report` is declared outside it.
        PlaySession session(options);
        if (!session.ok()) {
            std::fprintf(stderr, "quillamy-tool play: %s\n", session.error().c_str());
            return 1;
        }
        if (steps) {
            for (const PlayStep& step : *steps) {
                // Steps left over when the game ends early are dropped without an error. The test
                // comes before the wait, so no turn is awaited in a game that is already over.
                if (session.Ended()) break;
                session.WaitForTurn();
                session.Play(step);
            }
            report = session.Finish();
        } else {
            // The bot gets the same seed as the session, and it returns the finished report
            // itself, so Finish is called only on the path above.
            report = PlayWithBot(session, bot == "greedy", options.seed);
        }
    }
    const std::string text = reportKind == "json" ? report.ToJson() : report.ToText();
    if (out) {
        std::ofstream file(*out, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file) {
            std::fprintf(stderr, "quillamy-tool play: cannot write %s\n", out->c_str());
            return 1;
        }
    } else {
        std::fputs(text.c_str(), stdout);
    }
    // The bots' choices, as a list --shots plays back.
    if (!bot.empty()) std::fprintf(stderr, "steps: %s\n", report.Steps().c_str());
    // Zero means that the game was run and reported; the code does not depend on how the game
    // ended.
    return 0;
}

}  // namespace qy::tool
