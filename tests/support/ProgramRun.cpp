/*
 * Starts other programs for the tests and hands back how they ended. RunProgram builds the
 * argument and environment arrays, spawns the program with its two output streams sent to files in
 * the scratch folder, waits for it, then reads those files into the result. InChild forks instead
 * and runs a function in the copy of this process.
 */
#include "tests/support/ProgramRun.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

extern char** environ;

namespace qy::test {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& scratch,
                         const std::vector<std::string>& extraEnv) {
    ProgramResult result;
    if (argv.empty()) return result;
    std::vector<std::string> args = argv;
    std::vector<char*> cargs;
    // The pointers refer into args, so its strings must stay unchanged until the spawn.
    for (std::string& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);

    std::vector<std::string> envStore(extraEnv);
    std::vector<char*> env;
    for (std::string& e : envStore) env.push_back(e.data());
    // The extra entries stand ahead of the inherited ones, so a lookup that takes the first match
    // finds the extra value.
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(nullptr);

    const std::string out = (scratch / "program.out").string();
    const std::string err = (scratch / "program.err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, cargs[0], &actions, nullptr, cargs.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return result;
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    return result;
}

int InChild(const std::function<int()>& body) {
    pid_t pid = fork();
    // _exit skips the exit handlers and stream buffers copied from the parent, which would
    // otherwise run or print twice.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

}  // namespace qy::test
