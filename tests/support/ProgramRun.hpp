#pragma once

#include <filesystem>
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

}  // namespace qy::test
