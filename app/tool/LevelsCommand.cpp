/*
 * Runs the level sub-commands of the tool on the level records and the bubble list under one
 * content root. The dispatcher at the end parses the options and sets that root in Resources
 * before it calls a command, because the checks, the printing and the import all read it from
 * there. Printing joins a level's record with its entry in the list into one source text;
 * importing goes the other way, parsing a source, passing its record through the game's reader and
 * then writing both files. Solving and rendering are handed on to other functions. Exit codes are
 * 0 for success, 1 for faults or failed files and 2 for wrong usage.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/tool/Commands.hpp"
#include "level/content/BubbleListReader.hpp"
#include "level/content/LevelChecker.hpp"
#include "level/content/LevelReader.hpp"
#include "level/content/LevelSource.hpp"
#include "platform/content/Resources.hpp"

namespace qy::tool {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: quillamy-tool levels check [--content DIR]\n"
    "       quillamy-tool levels show N [--content DIR]\n"
    "       quillamy-tool levels import FILE... [--check] [--content DIR]\n"
    "       quillamy-tool levels render N --out FILE.png [--seed S] [--content DIR]\n"
    "       quillamy-tool levels render --all --out DIR [--seed S] [--content DIR]\n"
    "       quillamy-tool levels solve [--content DIR] [N...] [--seeds K] [--jobs J]\n";

constexpr const char* kListFile = "Json/BubbleList.json";

int UsageError(const std::string& message) {
    std::fprintf(stderr, "quillamy-tool levels: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// Binary mode keeps the bytes as they are on disk. An empty file gives an empty string rather than
// nullopt: inserting nothing sets the fail bit on `text`, and only `in` is tested afterwards.
std::optional<std::string> ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// Writes beside the target and renames, so a failed write never leaves half a level file.
bool WriteText(const fs::path& path, const std::string& text, std::string& why) {
    // The temporary file sits in the target's own folder, so the rename stays on one file system.
    // For `Levels/12.json` it is `Levels/12.json.tmp`.
    const fs::path temp = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename. The flush pushes buffered data out
        // first, so a full disk shows up in the test of `out` and the old target stays untouched.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            why = "cannot write " + temp.string();
            std::error_code ignored;
            fs::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        why = "cannot replace " + path.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// Accepts 1 to 999999, digits only. The limit of six characters keeps std::stoi from overflowing,
// and the digit test keeps out signs and blanks. "007" gives 7, while "0" and "1234567" give
// nullopt.
std::optional<int> LevelNumber(const std::string& text) {
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int n = std::stoi(text);
    return n >= 1 ? std::optional<int>(n) : std::nullopt;
}

int Check() {
    LevelChecker::Report report = LevelChecker::CheckContent();
    for (const LevelFault& fault : report.Faults) std::printf("%s\n", fault.ToString().c_str());
    if (!report.Faults.empty()) {
        std::printf("%zu fault%s in %s\n", report.Faults.size(),
                    report.Faults.size() == 1 ? "" : "s", Resources::ContentRoot().c_str());
        return 1;
    }
    std::printf("ok: %d level%s and the bubble list in %s\n", report.LevelsChecked,
                report.LevelsChecked == 1 ? "" : "s", Resources::ContentRoot().c_str());
    return 0;
}

// Prints a shipped level in the source form.
int Show(int number) {
    const fs::path root = Resources::ContentRoot();
    const std::string file = "Levels/" + std::to_string(number) + ".json";
    const auto record = ReadText(root / file);
    if (!record) {
        std::fprintf(stderr, "quillamy-tool levels: no level %d in %s\n", number, root.c_str());
        return 1;
    }
    // The record and the list are both parsed before either result is tested, so one run prints
    // the faults of both.
    LevelLoadResult level = LevelReader::Parse(*record, file, number);
    const auto list = ReadText(root / kListFile);
    BubbleListResult preset =
        list ? BubbleListReader::ParseLevel(*list, kListFile, number) : BubbleListResult{};
    // A missing list is recorded as a fault of its own, so it is printed by the same loop as the
    // faults found by parsing.
    if (!list)
        preset.Faults.push_back(LevelFault{kListFile, number, {}, {}, "", "", "a file", "none"});
    if (!level.Ok() || !preset.Ok()) {
        for (const LevelFault& f : level.Faults) std::fprintf(stderr, "%s\n", f.ToString().c_str());
        for (const LevelFault& f : preset.Faults)
            std::fprintf(stderr, "%s\n", f.ToString().c_str());
        return 1;
    }
    // The results are dereferenced only from here on, after both were found to be Ok. The notes
    // come from the raw record text, not from the parsed level. Preset names are joined with
    // commas and no blanks: "a" and "b" become "a,b".
    LevelSource source;
    source.Info = *level.Level;
    source.Notes = ReadLevelNotes(*record);
    for (const std::string& name : *preset.Names)
        source.Preset += (source.Preset.empty() ? "" : ",") + name;
    std::fputs(PrintLevelSource(source).c_str(), stdout);
    return 0;
}

// Reads one source file and the record it makes, printing every fault as FILE:LINE: text.
std::optional<LevelSource> ReadSource(const fs::path& path) {
    const auto text = ReadText(path);
    if (!text) {
        std::fprintf(stderr, "%s: cannot read the file\n", path.c_str());
        return std::nullopt;
    }
    LevelSourceResult parsed = ParseLevelSource(*text);
    if (!parsed.Ok()) {
        for (const LevelSourceError& e : parsed.Errors)
            std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), e.Line, e.Message.c_str());
        return std::nullopt;
    }
    LevelSource& source = *parsed.Source;
    // A file whose stem is a number must hold that level, so `12.txt` holding level 13 is refused.
    // A stem such as `draft` is no number and skips this test.
    const auto named = LevelNumber(path.stem().string());
    if (named && *named != source.Info.Number) {
        std::fprintf(stderr, "%s: the file says level %d but its name says %d\n", path.c_str(),
                     source.Info.Number, *named);
        return std::nullopt;
    }
    // The source form is only a way of writing the record; the game's own reader decides
    // whether the record is sound.
    const std::string file = "Levels/" + std::to_string(source.Info.Number) + ".json";
    // The parsed level is used only for its faults. What the caller gets is the source, from which
    // it prints the record again when writing.
    LevelLoadResult level = LevelReader::Parse(LevelRecordText(source), file, source.Info.Number);
    if (!level.Ok()) {
        for (const LevelFault& f : level.Faults)
            std::fprintf(stderr, "%s: %s\n", path.c_str(), f.ToString().c_str());
        return std::nullopt;
    }
    return source;
}

// A file that fails is counted and skipped, and the rest are still handled. Files imported before
// or after it stay written, and the exit code is 1 if at least one failed.
int Import(const std::vector<fs::path>& files, bool checkOnly) {
    const fs::path root = Resources::ContentRoot();
    int failed = 0;
    for (const fs::path& path : files) {
        auto source = ReadSource(path);
        if (!source) {
            ++failed;
            continue;
        }
        const std::string file = "Levels/" + std::to_string(source->Info.Number) + ".json";
        // The list is read again for each file because the previous round may have rewritten it.
        // When levels 3 and 7 are imported together, the second round must start from the list
        // that already holds the preset of 3, or writing it would drop that change.
        const auto list = ReadText(root / kListFile);
        if (!list) {
            std::fprintf(stderr, "%s: no bubble list at %s\n", path.c_str(),
                         (root / kListFile).c_str());
            ++failed;
            continue;
        }
        if (checkOnly) {
            // A level with no record yet is compared as empty text instead of stopping the run.
            // Nothing is written on this path.
            const std::string record = ReadText(root / file).value_or("");
            const auto differences = LevelSourceDifferences(*source, record, *list);
            for (const std::string& d : differences)
                std::printf("%s: differs from %s: %s\n", path.c_str(), file.c_str(), d.c_str());
            // Counts files, not differences: a source with three differences adds one.
            if (!differences.empty()) ++failed;
            continue;
        }
        // The new list is made before anything is written, so a list that can't be edited leaves
        // the level file as it was.
        const auto newList = SetBubbleListPreset(*list, source->Info.Number, source->Preset);
        if (!newList) {
            std::fprintf(stderr, "%s: %s is not a bubble list\n", path.c_str(),
                         (root / kListFile).c_str());
            ++failed;
            continue;
        }
        std::string why;
        std::error_code ec;
        // The error code isn't tested here, since a folder that could not be made turns up as a
        // failed write just below.
        fs::create_directories(root / "Levels", ec);
        // The list is written only once the level file is in place, and `why` holds the reason of
        // whichever write failed.
        if (!WriteText(root / file, LevelRecordText(*source), why) ||
            !WriteText(root / kListFile, *newList, why)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
            ++failed;
            continue;
        }
        std::printf("%s -> %s\n", path.c_str(), (root / file).c_str());
    }
    if (checkOnly && failed == 0)
        std::printf("ok: %zu source%s match %s\n", files.size(), files.size() == 1 ? "" : "s",
                    root.c_str());
    return failed == 0 ? 0 : 1;
}

}  // namespace

// check: every level file and the bubble list; faults go to stdout, one per line, so CI logs
// and editors can jump to them, and the exit code is 1 when there is any.
// show N: a level in the designers' source form.
// import FILE...: source files into level files and the bubble list (--check: only compare).
// render: pictures of the boards (RenderCommand.cpp).
int RunLevelsCommand(const std::vector<std::string>& args) {
    if (args.empty()) return UsageError("a sub-command is needed");
    const std::string& command = args[0];
    // Solving parses its own options, so it must branch off before the loop below, which would
    // reject `--seeds` and `--jobs`.
    if (command == "solve")
        return RunSolveCommand(std::vector<std::string>(args.begin() + 1, args.end()));
    if (command != "check" && command != "show" && command != "import" && command != "render")
        return UsageError("unknown sub-command " + command);
    std::vector<std::string> operands;
    bool checkOnly = false;
    bool all = false;
    std::string out;
    std::uint32_t seed = 1;
    // Options and operands may be mixed in any order. An option that belongs to one command is
    // matched only together with that command, so `show 3 --seed 5` ends as an unknown argument.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--content") {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return UsageError("--content needs a folder");
            fs::path dir = args[++i];
            std::error_code ec;
            if (!fs::is_directory(dir, ec))
                return UsageError("no content folder at " + dir.string());
            // Takes effect at once, and with a repeated option the last folder wins. The commands
            // run after the loop, so they see the final root.
            Resources::SetContentRoot(dir);
        } else if (args[i] == "--check" && command == "import") {
            checkOnly = true;
        } else if (args[i] == "--all" && command == "render") {
            all = true;
        } else if (args[i] == "--out" && command == "render") {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return UsageError("--out needs a file or, with --all, a folder");
            out = args[++i];
        } else if (args[i] == "--seed" && command == "render") {
            const std::string value = i + 1 < args.size() ? args[i + 1] : "";
            // Nine digits at most, so the largest seed is 999999999, which fits 32 bits and can't
            // make std::stoul throw.
            if (value.empty() || value.size() > 9 ||
                value.find_first_not_of("0123456789") != std::string::npos)
                return UsageError("--seed needs a whole number");
            seed = static_cast<std::uint32_t>(std::stoul(value));
            ++i;
        } else if (args[i].starts_with("--")) {
            return UsageError("unknown argument " + args[i]);
        } else {
            operands.push_back(args[i]);
        }
    }
    if (command == "check") {
        if (!operands.empty()) return UsageError("unknown argument " + operands[0]);
        return Check();
    }
    if (command == "show") {
        if (operands.size() != 1) return UsageError("show takes one level number");
        const auto number = LevelNumber(operands[0]);
        if (!number) return UsageError("not a level number: " + operands[0]);
        return Show(*number);
    }
    if (command == "render") {
        if (out.empty()) return UsageError("render needs --out");
        // Whether the operands agree with `all` is not tested here; both are passed on as given.
        return RunLevelsRender(operands, out, all, seed);
    }
    // Only import gets this far: the other names have returned above, and unknown ones were
    // refused before the loop.
    if (operands.empty()) return UsageError("import takes one or more level source files");
    std::vector<fs::path> files(operands.begin(), operands.end());
    return Import(files, checkOnly);
}

}  // namespace qy::tool
