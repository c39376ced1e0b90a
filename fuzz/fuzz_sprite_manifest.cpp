// The sprite manifest: every picture by key with its size.
#include "fuzz/FuzzInput.hpp"
#include "platform/render/Sprites.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qy::fuzz::QuietLog();
    qy::Sprites::LoadFromText(qy::fuzz::Text(data, size));
    return 0;
}
