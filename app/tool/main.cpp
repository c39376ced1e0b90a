/*
 * Entry point that picks a subcommand by the first argument and hands it the remaining ones. The
 * subcommand's return value becomes the exit code, while a missing or unknown command prints the
 * usage to stderr and gives 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/tool/Commands.hpp"

namespace {

void PrintUsage() {
    std::fputs(
        "usage: quillamy-tool <command> ...\n"
        "  prefs dump|get KEY|set KEY --int|--float|--text VALUE|delete KEY [--data-dir DIR]\n"
        "  levels check|show N|import FILE... [--check] [--content DIR]\n"
        "  levels render N --out FILE.png | levels render --all --out DIR [--content DIR]\n"
        "  levels solve [--content DIR] [N...] [--seeds K] [--jobs J] [--report json|text]\n"
        "  play --level N [--seed S] (--shots LIST | --bot greedy|random) [--report json|text]\n"
        "  sounds list | sounds export DIR\n"
        "  spins [--count N] [--seed S] [--content DIR]\n",
        stderr);
}

}  // namespace

int main(int argc, char** argv) {
    // Everything below relies on at least two entries in argv.
    if (argc < 2) {
        PrintUsage();
        return 2;
    }
    std::string command = argv[1];
    // With a command alone both ends of the range are equal and the list is empty; each subcommand
    // handles that itself.
    std::vector<std::string> rest(argv + 2, argv + argc);
    if (command == "prefs") return qy::tool::RunPrefsCommand(rest);
    if (command == "levels") return qy::tool::RunLevelsCommand(rest);
    if (command == "sounds") return qy::tool::RunSoundsCommand(rest);
    if (command == "play") return qy::tool::RunPlayCommand(rest);
    if (command == "spins") return qy::tool::RunSpinsCommand(rest);
    PrintUsage();
    return 2;
}
