#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qy::test {

struct ProgramResult {
    int exitCode = -1;  // -1 when it could not start or did not exit normally
    std::string out;
    std::string err;
};

// Runs a program without a shell (arguments reach it byte for byte) and collects its exit
// code and output. `scratch` is a folder for the captured output files. Extra environment
// entries ("NAME=value") are added to this process's environment.
ProgramResult RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& scratch,
                         const std::vector<std::string>& extraEnv = {});

// Runs body in a forked child and gives its exit code (100 when it did not exit normally), so
// a test can change limits or the user it runs as without touching the test program.
int InChild(const std::function<int()>& body);

}  // namespace qy::test
