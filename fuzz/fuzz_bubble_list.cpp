// The preset colours of every level: read one level and check the whole list.
#include "fuzz/FuzzInput.hpp"
#include "level/content/BubbleListReader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qy::fuzz::QuietLog();
    std::string_view text = qy::fuzz::Text(data, size);
    qy::BubbleListReader::ParseLevel(text, "Json/BubbleList.json", 3);
    qy::BubbleListReader::CheckAll(text, "Json/BubbleList.json", 5);
    return 0;
}
