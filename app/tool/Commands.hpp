#pragma once

#include <string>
#include <vector>

namespace qy::tool {

// Each sub-command takes the arguments after its own name and returns the exit code.
int RunPrefsCommand(const std::vector<std::string>& args);
int RunLevelsCommand(const std::vector<std::string>& args);
int RunSoundsCommand(const std::vector<std::string>& args);
int RunPlayCommand(const std::vector<std::string>& args);
// `levels solve`: the arguments after "solve".
int RunSolveCommand(const std::vector<std::string>& args);
int RunSpinsCommand(const std::vector<std::string>& args);

}  // namespace qy::tool
