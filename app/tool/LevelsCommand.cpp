#include <cstdio>

#include "app/tool/Commands.hpp"

namespace qy::tool {

// Placeholder until the command lands.
int RunLevelsCommand(const std::vector<std::string>&) {
    std::fputs("not available yet\n", stderr);
    return 2;
}

}  // namespace qy::tool
