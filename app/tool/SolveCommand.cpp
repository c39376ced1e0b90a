/*
 * Measures how hard levels are by letting a bot play them many times. The arguments become pairs
 * of level and seed, PlayAll runs each pair in a forked process, and the child sends its outcome
 * back through a pipe as one line that Parse turns into a Game. Games are then grouped by level
 * into LevelSummary records, whose sorted shots and scores feed the percentiles, the suggested
 * stars and the text or JSON report. Results are stored by their place in the work list, so the
 * number of parallel jobs does not change their order.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/PlayBots.hpp"
#include "app/common/PlaySession.hpp"
#include "app/tool/Commands.hpp"
#include "level/board/LevelInfo.hpp"
#include "level/content/FileUtils.hpp"
#include "platform/content/Resources.hpp"

namespace qy::tool {
namespace {

constexpr const char* kUsage =
    "usage: quillamy-tool levels solve [--content DIR] [N...] [--seeds K] [--jobs J]\n"
    "                                  [--until-won] [--report json|text]\n";

// The 2 sets a bad command line apart from 1, which stands for missing levels or levels that were
// never won.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "quillamy-tool levels solve: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// The outcome of one bot game. Just the result "won" counts as a win; "error" marks a game that
// could not be run or gave no answer, and it still counts as played.
struct Game {
    int level = 0;
    std::uint32_t seed = 0;
    std::string result;
    int score = 0;
    int shots = 0;
    std::string steps;
};

// One game in a child process: every game starts from the state a fresh `play` run starts
// from, so a certificate replays the same way there, and the games share nothing.
std::string PlayOne(int level, std::uint32_t seed) {
    PlaySession::Options options;
    options.level = level;
    options.seed = seed;
    PlaySession session(options);
    // The failure line has the same four fields as a played game, so Parse needs no special case
    // for it.
    if (!session.ok()) return "error 0 0 -\n";
    PlayReport report = PlayWithBot(session, true, seed);
    std::string steps = report.Steps();
    // Parse splits this line at white space, so neither the result nor the steps may contain any.
    // An empty step list is sent as "-" to keep the fourth field present, as in "won 1200 14 -".
    return report.result + " " + std::to_string(report.score) + " " +
           std::to_string(report.shotsFired) + " " + (steps.empty() ? "-" : steps) + "\n";
}

// A game process as the parent sees it. The parent owns fd, the read end of the pipe, until
// collect closes it; index is the game's slot in both work and games.
struct Child {
    pid_t pid = 0;
    int fd = -1;
    std::size_t index = 0;
};

// Level and seed come from the work item and not from the line, so even a child that died without
// writing gives a Game that belongs to the right level.
Game Parse(const std::string& line, int level, std::uint32_t seed) {
    Game g;
    g.level = level;
    g.seed = seed;
    std::istringstream in(line);
    in >> g.result >> g.score >> g.shots >> g.steps;
    // Empty text leaves the numbers at their zero defaults and the result blank, which is reported
    // as an error.
    if (g.result.empty()) g.result = "error";
    if (g.steps == "-") g.steps.clear();
    return g;
}

// Runs the work with at most jobs children at once and returns the games in the order of work. The
// value of jobs must be at least 1: with 0 no child would ever start and the outer loop would not
// end.
std::vector<Game> PlayAll(const std::vector<std::pair<int, std::uint32_t>>& work, int jobs) {
    std::vector<Game> games(work.size());
    std::vector<Child> running;
    std::size_t next = 0;
    // A fork copies stdio buffers that are not yet written, and each child flushes its copies
    // before it exits. Without these two flushes, pending text would come out again from every
    // child.
    std::fflush(stdout);
    std::fflush(stderr);
    // Reads to the end of the pipe before waiting. The other order could hang: a child whose line
    // fills the pipe blocks in write while the parent blocks in waitpid.
    auto collect = [&](std::size_t which) {
        Child c = running[which];
        std::string text;
        char buf[4096];
        ssize_t n;
        while ((n = ::read(c.fd, buf, sizeof buf)) > 0)
            text.append(buf, static_cast<std::size_t>(n));
        ::close(c.fd);
        // The exit status is not looked at, since a child that crashed early is recognised by its
        // missing text.
        int status = 0;
        ::waitpid(c.pid, &status, 0);
        games[c.index] = Parse(text, work[c.index].first, work[c.index].second);
        // Erasing moves the younger children forward and keeps their starting order, so slot 0 is
        // again the oldest.
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(which));
    };
    // Each round fills the free places and then collects one child. With two jobs and three games,
    // games 0 and 1 start, 0 is collected, 2 starts, and then 1 and 2 are collected.
    while (next < work.size() || !running.empty()) {
        while (next < work.size() && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            // Without a pipe the game is entered as an error and the loop goes on, so one failure
            // does not stop the batch and its slot is still filled.
            if (::pipe(fds) != 0) {
                games[next] = Game{work[next].first, work[next].second, "error", 0, 0, {}};
                ++next;
                continue;
            }
            pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                std::string line = PlayOne(work[next].first, work[next].second);
                std::size_t done = 0;
                // A write may take just part of the line, so the rest is sent in further rounds.
                // On a failure the child gives up and the parent parses what has arrived.
                while (done < line.size()) {
                    ssize_t w = ::write(fds[1], line.data() + done, line.size() - done);
                    if (w <= 0) break;
                    done += static_cast<std::size_t>(w);
                }
                ::close(fds[1]);
                // The _exit below skips stdio flushing, exit handlers and static destructors,
                // which the child inherited from the parent. Anything the game printed must
                // therefore be flushed by hand.
                std::fflush(nullptr);
                ::_exit(0);
            }
            ::close(fds[1]);
            // The parent has just closed its write end, because collect sees the end of the pipe
            // only when no process holds that end open. If the fork failed there is no child to
            // read from, so the read end goes too.
            if (pid < 0) {
                ::close(fds[0]);
                games[next] = Game{work[next].first, work[next].second, "error", 0, 0, {}};
                ++next;
                continue;
            }
            running.push_back(Child{pid, fds[0], next});
            ++next;
        }
        // The oldest child first: its pipe is read to the end, then it is reaped.
        if (!running.empty()) collect(0);
    }
    return games;
}

// Nearest-rank percentile of sorted values.
int Percentile(const std::vector<int>& sorted, double q) {
    // With no wins there is nothing to rank, and the result is 0.
    if (sorted.empty()) return 0;
    // The rank counts from 1. For ten values, 0.25 gives ceil(2.5) = 3, the third smallest, and
    // 0.5 gives 5, the fifth.
    auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    // Keeps the rank within 1 and the size, so a q of 0 would pick the first value and not an
    // index before it.
    rank = std::clamp<std::size_t>(rank, 1, sorted.size());
    return sorted[rank - 1];
}

// Integer division drops the remainder: 1237 with a step of 10 becomes 123 * 10 = 1230.
int RoundDown(int score, int step) {
    return score / step * step;
}

// All that is reported about one level. The suggested stars stay 0 and the certificate stays empty
// when no game was won, and both reports then show a null, a dash or NEVER WON in their place.
struct LevelSummary {
    int level = 0;
    int games = 0;
    int wins = 0;
    std::vector<int> shots;   // of the wins, sorted
    std::vector<int> scores;  // of the wins, sorted
    int fileStars[3] = {0, 0, 0};
    int suggested[3] = {0, 0, 0};
    std::optional<Game> certificate;
};

// The set gives the level numbers in ascending order and without duplicates, whatever order the
// folder is listed in.
std::vector<int> ShippedLevels() {
    std::set<int> found;
    std::error_code ec;
    auto dir = Resources::ContentRoot() / "Levels";
    // With an error code the iterator does not throw on a missing folder but equals the end, so
    // the result is empty and the caller reports that there are no levels.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json") continue;
        if (auto n = FileUtils::LevelNumberOf("Levels/" + entry.path().stem().string()))
            found.insert(*n);
    }
    return {found.begin(), found.end()};
}

}  // namespace

// Plays every chosen level with the greedy bot over a range of seeds and tells how often it
// wins, how many shots and what scores its wins take, which star thresholds those scores
// suggest, and one winning list per level as proof that the level can be won. The exit code is
// 1 when some level was never won.
int RunSolveCommand(const std::vector<std::string>& args) {
    std::vector<int> levels;
    int seeds = 10;
    int jobs = 1;
    // Proof only: seeds are tried in turn and a level stops at its first win, so every level
    // gets a certificate at the cost of about one game for the easy ones.
    bool untilWon = false;
    std::string reportKind = "text";
    // An index is used because an option that takes a value moves i on to that value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Reads the argument after the option as a whole decimal number between low and high. The
        // end check refuses text such as "12x", and the range check also catches the limit value
        // strtol returns on overflow. It moves i only on success.
        auto number = [&](int low, int high) -> std::optional<int> {
            if (i + 1 >= args.size()) return std::nullopt;
            char* end = nullptr;
            long v = std::strtol(args[i + 1].c_str(), &end, 10);
            if (args[i + 1].empty() || *end != '\0' || v < low || v > high) return std::nullopt;
            ++i;
            return static_cast<int>(v);
        };
        // The folder takes effect at once, but levels are looked up after the whole loop, so the
        // option may stand before or after the level numbers.
        if (a == "--content") {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return UsageError("--content needs a folder");
            std::filesystem::path dir = args[++i];
            std::error_code ec;
            if (!std::filesystem::is_directory(dir, ec))
                return UsageError("no content folder at " + dir.string());
            Resources::SetContentRoot(dir);
        } else if (a == "--seeds") {
            auto v = number(1, 100000);
            if (!v) return UsageError("--seeds needs a count from 1");
            seeds = *v;
        } else if (a == "--jobs") {
            auto v = number(1, 256);
            if (!v) return UsageError("--jobs needs a count from 1");
            jobs = *v;
        } else if (a == "--until-won") {
            untilWon = true;
        } else if (a == "--report") {
            if (i + 1 >= args.size() || (args[i + 1] != "json" && args[i + 1] != "text"))
                return UsageError("--report is json or text");
            reportKind = args[++i];
        } else {
            // Whatever is not a known option must be a level number from 1 to 100000.
            char* end = nullptr;
            long v = std::strtol(a.c_str(), &end, 10);
            if (a.empty() || *end != '\0' || v < 1 || v > 100000)
                return UsageError("unknown argument " + a);
            levels.push_back(static_cast<int>(v));
        }
    }
    if (levels.empty()) levels = ShippedLevels();
    if (levels.empty()) {
        std::fprintf(stderr, "quillamy-tool levels solve: no levels in %s\n",
                     Resources::ContentRoot().c_str());
        return 1;
    }

    std::vector<LevelSummary> summaries;
    std::vector<std::pair<int, std::uint32_t>> work;
    // Every level is loaded before the first game is played, so a missing one ends the run before
    // time is spent on bots.
    for (int level : levels) {
        LevelSummary s;
        s.level = level;
        std::optional<LevelInfo> info = FileUtils::LoadLevel(level);
        if (!info) {
            std::fprintf(stderr, "quillamy-tool levels solve: no level %d in %s\n", level,
                         Resources::ContentRoot().c_str());
            return 1;
        }
        s.fileStars[0] = info->Star1Score;
        s.fileStars[1] = info->Star2Score;
        s.fileStars[2] = info->Star3Score;
        summaries.push_back(s);
        if (!untilWon)
            for (int k = 1; k <= seeds; ++k)
                work.emplace_back(level, static_cast<std::uint32_t>(k));
    }

    std::vector<Game> games;
    if (untilWon) {
        // Holds the levels still without a win. Round k plays them all with seed k: if two of
        // three levels are won with seed 1, the second round plays a single game. The rounds end
        // when the set is empty or the seeds run out.
        std::set<int> open(levels.begin(), levels.end());
        for (int k = 1; k <= seeds && !open.empty(); ++k) {
            work.clear();
            for (int level : open) work.emplace_back(level, static_cast<std::uint32_t>(k));
            for (Game& g : PlayAll(work, jobs)) {
                // The level must be read before the game is moved into the list on the next line.
                if (g.result == "won") open.erase(g.level);
                games.push_back(std::move(g));
            }
        }
    } else {
        games = PlayAll(work, jobs);
    }
    // The map points into summaries, so that vector must not grow from here on.
    std::map<int, LevelSummary*> byLevel;
    for (LevelSummary& s : summaries) byLevel[s.level] = &s;
    // Within a level the games come in ascending seed order, which the choice of certificate below
    // relies on: its strict comparison keeps the earlier of two equal wins.
    for (const Game& g : games) {
        LevelSummary& s = *byLevel[g.level];
        ++s.games;
        // Lost games and errors raise the number of games but not of wins, so both lower the win
        // rate.
        if (g.result != "won") continue;
        ++s.wins;
        s.shots.push_back(g.shots);
        s.scores.push_back(g.score);
        // The certificate is the win with the fewest shots (the earliest seed among equals).
        if (!s.certificate || g.shots < s.certificate->shots) s.certificate = g;
    }
    bool allWon = true;
    // Percentile needs sorted input. Shots and scores are sorted separately, so equal positions no
    // longer belong to the same game.
    for (LevelSummary& s : summaries) {
        std::sort(s.shots.begin(), s.shots.end());
        std::sort(s.scores.begin(), s.scores.end());
        // One star for a win most greedy wins reach, two for a typical one, three for the best.
        s.suggested[0] = RoundDown(Percentile(s.scores, 0.25), 10);
        // With ten wins the three thresholds come from the third, fifth and ninth lowest scores.
        s.suggested[1] = RoundDown(Percentile(s.scores, 0.50), 10);
        s.suggested[2] = RoundDown(Percentile(s.scores, 0.90), 10);
        if (s.wins == 0) allWon = false;
    }

    if (reportKind == "json") {
        // The ordered kind of JSON writes the keys in the order they are added here.
        auto out = nlohmann::ordered_json::array();
        for (const LevelSummary& s : summaries) {
            nlohmann::ordered_json j;
            j["level"] = s.level;
            j["games"] = s.games;
            j["wins"] = s.wins;
            j["win_rate"] = s.games ? static_cast<double>(s.wins) / s.games : 0.0;
            // A level without wins gets nulls, so that a reader cannot take a 0 for a measured
            // value.
            if (s.wins) {
                j["shots"] = {{"p25", Percentile(s.shots, 0.25)},
                              {"p50", Percentile(s.shots, 0.5)},
                              {"p90", Percentile(s.shots, 0.9)}};
                j["score"] = {{"p25", Percentile(s.scores, 0.25)},
                              {"p50", Percentile(s.scores, 0.5)},
                              {"p90", Percentile(s.scores, 0.9)}};
            } else {
                j["shots"] = nullptr;
                j["score"] = nullptr;
            }
            j["stars_file"] = {s.fileStars[0], s.fileStars[1], s.fileStars[2]};
            if (s.wins)
                j["stars_suggested"] = {s.suggested[0], s.suggested[1], s.suggested[2]};
            else
                j["stars_suggested"] = nullptr;
            if (s.certificate)
                j["certificate"] = {{"seed", s.certificate->seed}, {"shots", s.certificate->steps}};
            else
                j["certificate"] = nullptr;
            out.push_back(std::move(j));
        }
        std::fputs((out.dump(2) + "\n").c_str(), stdout);
    } else {
        // The column widths must match those of the row format below.
        std::printf("%-5s %-7s %-16s %-18s %-16s %-16s %s\n", "level", "wins", "shots p25/50/90",
                    "score p25/50/90", "stars (file)", "stars (wins)", "certificate");
        for (const LevelSummary& s : summaries) {
            // The snprintf calls are bounded by the buffer sizes, so an overlong value would be
            // cut and not run over.
            char wins[32], shots[48], scores[48], file[48], suggested[48];
            std::snprintf(wins, sizeof wins, "%d/%d", s.wins, s.games);
            std::snprintf(file, sizeof file, "%d %d %d", s.fileStars[0], s.fileStars[1],
                          s.fileStars[2]);
            if (s.wins) {
                std::snprintf(shots, sizeof shots, "%d/%d/%d", Percentile(s.shots, 0.25),
                              Percentile(s.shots, 0.5), Percentile(s.shots, 0.9));
                std::snprintf(scores, sizeof scores, "%d/%d/%d", Percentile(s.scores, 0.25),
                              Percentile(s.scores, 0.5), Percentile(s.scores, 0.9));
                std::snprintf(suggested, sizeof suggested, "%d %d %d", s.suggested[0],
                              s.suggested[1], s.suggested[2]);
            } else {
                std::snprintf(shots, sizeof shots, "-");
                std::snprintf(scores, sizeof scores, "-");
                std::snprintf(suggested, sizeof suggested, "-");
            }
            std::string cert = s.certificate ? "seed " + std::to_string(s.certificate->seed) +
                                                   ": " + s.certificate->steps
                                             : "NEVER WON";
            std::printf("%-5d %-7s %-16s %-18s %-16s %-16s %s\n", s.level, wins, shots, scores,
                        file, suggested, cert.c_str());
        }
    }
    // The list goes to stderr after the full report went to stdout, so redirected JSON stays
    // parseable even when the exit code is 1.
    if (!allWon) {
        std::fprintf(stderr, "quillamy-tool levels solve: some levels were never won:");
        for (const LevelSummary& s : summaries)
            if (s.wins == 0) std::fprintf(stderr, " %d", s.level);
        std::fprintf(stderr, "\n");
        return 1;
    }
    return 0;
}

}  // namespace qy::tool
