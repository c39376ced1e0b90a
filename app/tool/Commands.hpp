#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qy::tool {

// Each sub-command takes the arguments after its own name and returns the exit code.
int RunPrefsCommand(const std::vector<std::string>& args);
int RunLevelsCommand(const std::vector<std::string>& args);
// levels render: after the content folder is set; `out` is a PNG file, or a folder with --all.
int RunLevelsRender(const std::vector<std::string>& operands, const std::string& out, bool all,
                    std::uint32_t seed);
int RunSoundsCommand(const std::vector<std::string>& args);
int RunPlayCommand(const std::vector<std::string>& args);
// `levels solve`: the arguments after "solve".
int RunSolveCommand(const std::vector<std::string>& args);
int RunSpinsCommand(const std::vector<std::string>& args);

}  // namespace qy::tool
