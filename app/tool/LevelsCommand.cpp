#include <cstdio>
#include <filesystem>
#include <string>

#include "app/tool/Commands.hpp"
#include "level/content/LevelChecker.hpp"
#include "platform/content/Resources.hpp"

namespace qy::tool {
namespace {

constexpr const char* kUsage =
    "usage: quillamy-tool levels check [--content DIR]\n"
    "       quillamy-tool levels solve [--content DIR] [N...] [--seeds K] [--jobs J]\n";

int UsageError(const std::string& message) {
    std::fprintf(stderr, "quillamy-tool levels: %s\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

// Checks every level file and the bubble list. Faults go to stdout, one per line, so CI logs
// and editors can jump to them; the exit code is 1 when there is any.
int RunLevelsCommand(const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "solve")
        return RunSolveCommand(std::vector<std::string>(args.begin() + 1, args.end()));
    if (args.empty() || args[0] != "check")
        return UsageError("the sub-commands are check and solve");
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--content") {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return UsageError("--content needs a folder");
            std::filesystem::path dir = args[++i];
            std::error_code ec;
            if (!std::filesystem::is_directory(dir, ec))
                return UsageError("no content folder at " + dir.string());
            Resources::SetContentRoot(dir);
        } else {
            return UsageError("unknown argument " + args[i]);
        }
    }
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

}  // namespace qy::tool
