#pragma once

namespace qy::test {

// Where this build's pieces live. Only BuildPaths.cpp is compiled with the paths, so the other
// test sources compile the same from any checkout and a compiler cache can share them.
const char* ContentDir();    // the shipped content the build was made from
const char* FixturesDir();   // tests/fixtures
const char* ToolPath();      // the built quillamy-tool
const char* GamePath();      // the built game
const char* BuildDir();      // the build folder
const char* CMakeCommand();  // the cmake that configured it
const char* FontFile();      // the interface font

}  // namespace qy::test
