// A level file from a designer or a downloaded content pack: read and check it, whatever it
// holds, without crashing, hanging or allocating without bound.
#include "fuzz/FuzzInput.hpp"
#include "level/content/LevelReader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qy::fuzz::QuietLog();
    qy::LevelReader::Parse(qy::fuzz::Text(data, size), "Levels/1.json", 1);
    return 0;
}
