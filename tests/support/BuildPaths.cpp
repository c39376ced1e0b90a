/*
 * Hands out paths that the build supplies as macros; they are string literals, valid for the whole
 * run and not to be freed.
 */
#include "tests/support/BuildPaths.hpp"

namespace qy::test {

const char* ContentDir() {
    return QY_DEFAULT_CONTENT_DIR;
}
const char* FixturesDir() {
    return QY_TEST_FIXTURES_DIR;
}
const char* ToolPath() {
    return QY_TOOL_PATH;
}
const char* GamePath() {
    return QY_GAME_PATH;
}
const char* BuildDir() {
    return QY_BUILD_DIR;
}
const char* CMakeCommand() {
    return QY_CMAKE_COMMAND;
}
const char* FontFile() {
    return QY_DEFAULT_FONT_FILE;
}

}  // namespace qy::test
